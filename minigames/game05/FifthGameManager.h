#pragma once
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenPosition.h"
#include "foundation/EnumTraits.h"
#include "foundation/GameSceneManager.h"
#include "minigames/game05/LastGamePolice.h"

enum class FifthGameState { TrackingIntroPhase = 0, Tracking = 1, Arrest = 2, Reward = 3 };

template <>
struct engine::EnumMembers<FifthGameState> {
  using E = FifthGameState;
  static constexpr std::array<std::pair<E, std::string_view>, 4> members{
      {{E::TrackingIntroPhase, "TrackingIntroPhase"},
       {E::Tracking, "Tracking"},
       {E::Arrest, "Arrest"},
       {E::Reward, "Reward"}}};
};

// Game five: the last suspect flees by car and the child taps the police car to catch up.
// After the catch the screen flashes white, an officer walks up to the criminal, and after
// the badge and stamp the play-through goes on to the ending by itself.
class FifthGameManager : public GameSceneManager<FifthGameState> {
 public:
  using GameState = FifthGameState;
  using Sprites = std::vector<engine::Asset<engine::Sprite>>;
  using Slots = std::vector<engine::Ref<engine::SpriteRenderer>>;

  static constexpr float kHintDelay = 3;    // seconds of chase before the tap hint
  static constexpr float kCatchToFade = 2;  // the catch stays in view this long
  static constexpr float kFadeSeconds = 1;

  Slots handCrSlots;
  Sprites handCrSprites;  // by top number - 1
  Slots handEndSlots;
  Sprites handEndSprites;  // by top number - 1
  engine::Ref<engine::GameObject> tutorialObject;
  engine::Ref<engine::GameObject> trackingPanel;
  engine::Ref<engine::TweenPosition> introTween;
  engine::Ref<engine::GameObject> arrestPanel;
  engine::Asset<engine::AudioClip> lastAudioClip;
  bool isTutorialShown = false;
  bool isTrackingIntro = false;
  bool isArrested = false;
  bool isAnimationEnd = false;

  ~FifthGameManager() override;
  void Start() override;
  void OnDisable() override;

  void OnTrackingIntroFinished();
  void OnArrestedHandler();
  void OnAnimationHandler(LastGamePolice::AnimationType type, LastGamePolice::AnimationState state);

  template <class V>
  void Fields(V& v) {
    v("handCrSlots", handCrSlots);
    v("handCrSprites", handCrSprites);
    v("handEndSlots", handEndSlots);
    v("handEndSprites", handEndSprites);
    v("tutorialObject", tutorialObject);
    v("trackingPanel", trackingPanel);
    v("introTween", introTween);
    v("arrestPanel", arrestPanel);
    v("lastAudioClip", lastAudioClip);
  }

 protected:
  engine::Routine StateRoutine(GameState state) override;

 private:
  engine::Routine TrackingIntroPhase();
  engine::Routine Tracking();
  engine::Routine Arrest();
  engine::Routine Reward();
  // Every frame: once `flag` is set, clears it and goes to `next`.
  engine::Routine GoOnWhen(bool& flag, GameState next);
  void ShowTutorial();
  static void HandOutCriminal();

  bool endingRequested = false;
};
