#include "scenes/IntroPlaceholder.h"

#include "engine/ComponentRegistry.h"
#include "engine/Scene.h"
#include "foundation/CameraFade.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/patcher/QmPatcherModule.h"
#include "platform/cloud/CloudMainThread.h"

PD_COMPONENT(IntroPlaceholder);

const char* IntroPlaceholder::NextScene() {
  return engine::Scenes::Exists("PolicyScene") ? "PolicyScene" : "MainScene";
}

void IntroPlaceholder::Start() {
  // The cloud SDK hands its answers to the main thread from here on.
  cloud::CloudMainThread::Install();
  StartRoutine(LoadMain(), "IntroPlaceholder.LoadMain");
}

engine::Routine IntroPlaceholder::LoadMain() {
  // Where the intro video plays: by its end the root object has picked its platform object,
  // which the patch step asks for.
  co_await engine::NextFrame();
  QmApplication::InitSDK();
  co_await QmPatcherModule::QmPatchInit();
  CameraFade::StartAlphaFade(engine::Color{0, 0, 0, 1}, false, 2.0f, 0.0f, [this] {
    if (loading_) return;
    loading_ = true;
    engine::Scenes::LoadScene(NextScene(), engine::LoadSceneMode::Single);
  });
  while (true) co_await engine::NextFrame();
}
