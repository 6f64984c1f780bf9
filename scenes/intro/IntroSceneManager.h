#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/SceneManager.h"

enum class IntroSceneState { VideoPlay = 0, LoadMain = 1 };

template <>
struct engine::EnumMembers<IntroSceneState> {
  using E = IntroSceneState;
  static constexpr std::array<std::pair<E, std::string_view>, 2> members{
      {{E::VideoPlay, "VideoPlay"}, {E::LoadMain, "LoadMain"}}};
};

// The first scene: the intro clip in the player's language, then the start-up services and
// the patch check, a fade to black and the terms scene.
class IntroSceneManager : public SceneManager<IntroSceneState> {
 public:
  using GameState = IntroSceneState;

  static constexpr const char* prefix = "Intro";
  static constexpr const char* aspectRatio1 = "16_9";
  static constexpr const char* kNextScene = "PolicyScene";

  engine::Ref<engine::VideoPlayer> videoPlayer;
  // The town picture, shown once the clip is over (behind the patch check and the fade); kept
  // off while the clip covers the screen, so the first frame comes sooner.
  engine::Ref<engine::GameObject> backdrop;
  std::vector<engine::Asset<engine::VideoClip>> introVideoClips;
  std::string currentVideoFile;
  bool isIntroVideoFinish = false;

  template <class V>
  void Fields(V& v) {
    v("videoPlayer", videoPlayer);
    v("introVideoClips", introVideoClips);
    v("backdrop", backdrop);
  }

  // "Intro_16_9_" + the clip language for a localisation language code.
  static std::string VideoFileFor(const std::string& languageCode);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnEndReached(engine::VideoPlayer& source);
  void OnerrorReceived(engine::VideoPlayer& source, const std::string& message);

 protected:
  engine::Routine StateRoutine(GameState state) override;

 private:
  void InitIntroVideo();
  engine::Routine VideoPlay();
  engine::Routine LoadMain();

  engine::VideoPlayer* subscribed_ = nullptr;
  bool loading_ = false;
};
