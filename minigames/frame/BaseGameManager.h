#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/GameFrameLink.h"

// The frame every mini-game and the ending carry ("BaseGameScene"): the row of five stamps won
// in this play-through, the badge of the game just won, the pause toggle, home and Next.
class BaseGameManager : public engine::Component, public GameFrameLink {
 public:
  std::vector<engine::Ref<engine::Animator>> stampAnimations;  // index i: mini-game i + 1
  engine::Asset<engine::AudioClip> stampAudioClip;
  engine::Ref<engine::GameObject> badgeObject;
  engine::Ref<engine::Image> badgeSlot;
  std::vector<engine::Asset<engine::Sprite>> badgeSprites;  // index i: mini-game i + 1
  engine::Ref<engine::GameObject> pauseObject;

  static inline bool IsGamePaused = false;  // requested
  static inline bool isGamePaused = false;  // last applied
  // Stamps earned since the main menu, 0-based, in the order earned.
  static inline std::vector<int> array;
  static inline int GameCompleteCount = 0;

  engine::Ref<engine::GameObject> nextButton;
  std::string nextSceneName;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // A mini-game's reward phase passes its own number, 1 to 5.
  void OnShowStamp(int number);
  void OnShowBadge(int number);
  void OnReward(int number);
  void ShowNextButton(const std::string& sceneName);
  void HideNextButton() override;

  void OnPauseButton();
  void OnHomeButton();
  void OnClickNextBtn();

  void OnGamePause();
  void OnGameResume();
  void PauseAudioSources();
  void ResumeAudioSources();

  // The first active frame of the loaded scenes, or null.
  static BaseGameManager* Find();

  template <class V>
  void Fields(V& v) {
    v("stampAnimations", stampAnimations);
    v("stampAudioClip", stampAudioClip);
    v("badgeObject", badgeObject);
    v("badgeSlot", badgeSlot);
    v("badgeSprites", badgeSprites);
    v("pauseObject", pauseObject);
    v("nextButton", nextButton);
    v("nextSceneName", nextSceneName);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnPauseButton", &BaseGameManager::OnPauseButton);
    m("OnHomeButton", &BaseGameManager::OnHomeButton);
    m("OnClickNextBtn", &BaseGameManager::OnClickNextBtn);
  }

 private:
  void ApplyPauseRequest();
};
