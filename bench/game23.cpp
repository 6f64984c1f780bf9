// Games two and three with their frame: one frame's update (headless), a frame's update while a
// mug shot is being dragged, drawing with the software renderer against a bare SDL2 loop drawing
// the same textures at the same places, and loading each scene through the loading overlay.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameBench.h"
#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"
#include "foundation/LoadingSceneManager.h"
#include "platform/Platform.h"

namespace {

using namespace bench;

// A headless engine at 1280 x 720, `seconds` into the scene (game three: the photograph is up).
std::unique_ptr<engine::Engine> Scene(const std::string& name, int frames) {
  auto e = Headless("game23");
  e->LoadScene(name, engine::LoadSceneMode::Single);
  e->RunFrames(frames);
  return e;
}

void BM_Update(benchmark::State& state, std::string scene, int frames) {
  auto e = Scene(scene, frames);
  MeasureUpdate(state, *e, scene);
}
BENCHMARK_CAPTURE(BM_Update, GameScene_02, std::string("GameScene_02"), 120)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);
BENCHMARK_CAPTURE(BM_Update, GameScene_03, std::string("GameScene_03"), 460)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

// The middle mug shot is carried round in circles above the wall; the same frames without the
// drag in the same run give the difference.
void BM_Game02DragUpdate(benchmark::State& state) {
  auto e = Scene("GameScene_02", 60);
  auto* card = engine::GameObject::Find("Canvas/Tray/MugShot_3");
  const engine::Vec2 world = card->transform().TransformPoint({0, 0});
  const engine::Vec2 start{world.x, 720 - world.y};
  std::vector<double> idle, dragging;
  for (int i = 0; i < 300; ++i) {
    engine::Input::QueuePointerMove({start.x + static_cast<float>(i % 40), start.y});
    const auto t0 = Clock::now();
    e->Frame();
    idle.push_back(Micros(Clock::now() - t0));
  }
  engine::Input::QueuePointer(start, 0, true);
  e->Frame();
  int k = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(k++) * 0.1f;
    engine::Input::QueuePointerMove({640 + 250 * std::cos(a), 300 + 120 * std::sin(a)});
    const auto t0 = Clock::now();
    e->Frame();
    dragging.push_back(Micros(Clock::now() - t0));
  }
  state.counters["idle_median_us"] = Median(idle);
  state.counters["drag_median_us"] = Median(dragging);
  state.counters["drag_cost_us"] = Median(dragging) - Median(idle);
}
BENCHMARK(BM_Game02DragUpdate)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_DrawVsBareSdl(benchmark::State& state, std::string scene, int frames) {
  auto e = Scene(scene, frames);
  DrawVsBare(state, *e, 1280, 720, SDL_Color{143, 180, 232, 255}, scene.c_str());
}
BENCHMARK_CAPTURE(BM_DrawVsBareSdl, GameScene_02, std::string("GameScene_02"), 120)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_DrawVsBareSdl, GameScene_03, std::string("GameScene_03"), 460)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// From the stand-in menu to the scene's first frame, through "LoadingScene": the frames' work.
void BM_LoadThroughLoadingScene(benchmark::State& state, std::string scene) {
  engine::EngineConfig cfg;
  cfg.quietLog = true;
  cfg.seed = 7;
  cfg.dataDir = "/tmp/pd-bench-game23-load";
  engine::Engine e(cfg);
  engine::AddDefaultSystems(e);
  platform::Platform::Install(e);
  std::vector<double> totals, worst;
  for (auto _ : state) {
    state.PauseTiming();
    e.LoadScene("MainScene", engine::LoadSceneMode::Single);
    e.RunFrames(3);
    state.ResumeTiming();
    double total = 0, big = 0;
    LoadingSceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
    bool arrived = false;
    for (int n = 0; n < 600; ++n) {
      const auto t0 = Clock::now();
      e.Frame();
      const double us = Micros(Clock::now() - t0);
      total += us;
      big = std::max(big, us);
      if (arrived) break;
      auto* s = engine::Scenes::GetActiveScene();
      arrived = s && s->name() == scene;
    }
    totals.push_back(total);
    worst.push_back(big);
  }
  state.counters["work_ms"] = Median(totals) / 1000.0;
  state.counters["worst_frame_ms"] = Median(worst) / 1000.0;
}
BENCHMARK_CAPTURE(BM_LoadThroughLoadingScene, GameScene_02, std::string("GameScene_02"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_LoadThroughLoadingScene, GameScene_03, std::string("GameScene_03"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
