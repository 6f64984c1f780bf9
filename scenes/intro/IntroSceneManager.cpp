#include "scenes/intro/IntroSceneManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "foundation/CameraFade.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/patcher/QmPatcherModule.h"
#include "platform/Platform.h"
#include "platform/cloud/CloudMainThread.h"

PD_COMPONENT(IntroSceneManager);

namespace {

// A clip's name: the loaded clip's own, else the file name of its path (without loading it).
std::string ClipName(const engine::Asset<engine::VideoClip>& clip) {
  const auto slash = clip.path.find_last_of('/');
  return slash == std::string::npos ? clip.path : clip.path.substr(slash + 1);
}

}  // namespace

std::string IntroSceneManager::VideoFileFor(const std::string& languageCode) {
  const std::string code =
      languageCode == "ko" || languageCode == "ja" || languageCode == "zh" ? languageCode : "en";
  return std::string(prefix) + "_" + aspectRatio1 + "_" + code;
}

void IntroSceneManager::OnEnable() {
  // Subscribed before the state machine starts the clip, so no end or error is missed.
  if (auto* player = videoPlayer.get(); player && subscribed_ != player) {
    player->loopPointReached.Add(this, &IntroSceneManager::OnEndReached);
    player->errorReceived.Add(this, &IntroSceneManager::OnerrorReceived);
    subscribed_ = player;
  }
  SceneManager::OnEnable();
}

void IntroSceneManager::OnDisable() {
  if (auto* player = videoPlayer.get(); player && player == subscribed_) {
    player->loopPointReached.Remove(this, &IntroSceneManager::OnEndReached);
    player->errorReceived.Remove(this, &IntroSceneManager::OnerrorReceived);
  }
  subscribed_ = nullptr;
}

void IntroSceneManager::Start() {
  // The cloud SDK hands its answers to the main thread from here on.
  cloud::CloudMainThread::Install();
}

void IntroSceneManager::OnEndReached(engine::VideoPlayer&) {
  isIntroVideoFinish = true;
}

void IntroSceneManager::OnerrorReceived(engine::VideoPlayer&, const std::string& message) {
  engine::Log::Info("[Debug] The intro cannot be played (" + message + "); starting up");
  isIntroVideoFinish = true;
}

engine::Routine IntroSceneManager::StateRoutine(GameState state) {
  switch (state) {
    case GameState::VideoPlay:
      return VideoPlay();
    case GameState::LoadMain:
      return LoadMain();
  }
  return {};
}

void IntroSceneManager::InitIntroVideo() {
  engine::VideoPlayer* player = videoPlayer.get();
  if (!player) return;
  player->renderMode = engine::VideoRenderMode::CameraNearPlane;
  currentVideoFile = VideoFileFor(platform::Platform::Get().localization().CurrentLanguage());
  for (const auto& clip : introVideoClips) {
    if (ClipName(clip) == currentVideoFile) {
      player->clip = clip;
      break;
    }
  }
}

engine::Routine IntroSceneManager::VideoPlay() {
  InitIntroVideo();
  if (auto* player = videoPlayer.get()) {
    player->Play();
  } else {
    engine::Log::Error("[Error] IntroSceneManager has no video player; starting up");
    isIntroVideoFinish = true;
  }
  // At least one frame of the clip: by then the root object has picked its platform object,
  // which the patch step asks for.
  while (!isNewState) {
    co_await engine::NextFrame();
    if (isIntroVideoFinish) {
      if (auto* town = backdrop.get()) town->SetActive(true);
      SetGameState(GameState::LoadMain);
      break;
    }
  }
}

engine::Routine IntroSceneManager::LoadMain() {
  QmApplication::InitSDK();
  co_await QmPatcherModule::QmPatchInit();
  CameraFade::StartAlphaFade(engine::Color{0, 0, 0, 1}, false, 2.0f, 0.0f, [this] {
    if (loading_) return;
    loading_ = true;
    engine::Scenes::LoadScene(kNextScene, engine::LoadSceneMode::Single);
  });
  while (!isNewState) co_await engine::NextFrame();
}
