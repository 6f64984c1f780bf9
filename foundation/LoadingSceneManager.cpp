/*
 * Changes scene in two stages. The static LoadScene records the names and adds the loading scene;
 * the manager there runs LoadRoutine, which loads nextScene in the background and holds back its
 * activation until the bar is full. The static names carry the request from one stage to the
 * other, and a failed load removes the loading scene again.
 */
#include "foundation/LoadingSceneManager.h"

#include "engine/AsyncOperation.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "foundation/GameFrameLink.h"
#include "foundation/MainMenuLink.h"

PD_COMPONENT(LoadingSceneManager);

namespace {
constexpr const char* kLoadingScene = "LoadingScene";
}

void LoadingSceneManager::LoadScene(const std::string& sceneName, engine::LoadSceneMode mode) {
  // The presence of the loading scene serves as the busy mark, so a second request cannot change
  // nextScene under a running load.
  if (engine::Scenes::GetSceneByName(kLoadingScene)) {
    engine::Log::Info("[Debug] LoadingSceneManager: already loading '" + nextScene +
                      "', request for '" + sceneName + "' dropped");
    return;
  }
  engine::Scene* active = engine::Scenes::GetActiveScene();
  currentScene = active ? active->name() : std::string();
  nextScene = sceneName;
  if (auto* frame = engine::Engine::Current().FindObjectOfType<GameFrameLink>())
    frame->HideNextButton();
  // The mode concerns the loading scene only; LoadRoutine loads nextScene as Single whatever is
  // passed here.
  engine::Scenes::LoadScene(kLoadingScene, mode);
}

void LoadingSceneManager::Start() {
  loadRoutine = StartRoutine(LoadRoutine(), "LoadRoutine");
}

void LoadingSceneManager::OnDestroy() {
  if (loadRoutine) StopRoutine(loadRoutine);
  loadRoutine.reset();
}

engine::Routine LoadingSceneManager::LoadRoutine() {
  // Reached through here, the main menu opens on its panel.
  if (nextScene == "MainScene") MainMenuLink::skipVideo = true;
  co_await engine::NextFrame();

  auto op = engine::Scenes::LoadSceneAsync(nextScene, engine::LoadSceneMode::Single);
  operation = op;
  if (!op) {
    GiveUp("no load started");
    co_return;
  }
  op->allowSceneActivation = false;
  float t = 0;
  // An operation that has already finished needs no waiting, but it counts as failed if its scene
  // is not there.
  if (op->isDone()) {
    if (!engine::Scenes::GetSceneByName(nextScene)) GiveUp("the scene did not load");
    co_return;
  }
  for (;;) {
    co_await engine::NextFrame();
    // Real time: a paused game (time scale 0) must still be able to leave.
    t += engine::Time::unscaledDeltaTime();
    const float p = op->progress();
    engine::Image* bar = progressBar.get();
    if (p >= 0.9f) {
      if (bar) {
        // t sums the real seconds since its last reset, so the bar speeds up: from 0.5, a t of 0.1
        // gives 0.55, and then a t of 0.2 gives 0.64.
        bar->fillAmount = engine::Lerp(bar->fillAmount, 1.0f, t);
        if (bar->fillAmount == 1.0f) op->allowSceneActivation = true;
      } else {
        op->allowSceneActivation = true;
      }
    } else if (bar) {
      bar->fillAmount = engine::Lerp(bar->fillAmount, p, t);
      // The bar has caught up with the reported progress, so t starts over and the next stretch
      // begins slowly again.
      if (bar->fillAmount >= p) t = 0;
    } else {
      t = 0;
    }
    if (op->isDone()) {
      // A successful activation has replaced this scene and ended the routine already.
      if (!engine::Scenes::GetSceneByName(nextScene)) GiveUp("the scene did not load");
      co_return;
    }
  }
}

void LoadingSceneManager::GiveUp(const std::string& why) {
  // Stay in the scene that asked rather than under a loading screen that never ends.
  engine::Log::Error("[Error] LoadingSceneManager: cannot load '" + nextScene + "': " + why);
  engine::Scenes::UnloadSceneAsync(kLoadingScene);
}
