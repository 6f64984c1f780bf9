// Game one with its frame: the cost of one frame's update (headless), of drawing it with the
// software renderer against a bare SDL2 loop drawing the same textures at the same places, and
// of loading the scene through the loading overlay.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameBench.h"
#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/LoadingSceneManager.h"
#include "platform/Platform.h"

namespace {

using namespace bench;

// A headless engine at 1280 x 720 with game one under way (tutorial over, line-up gliding).
std::unique_ptr<engine::Engine> GameOne() {
  auto e = Headless("game01");
  e->LoadScene("GameScene_01", engine::LoadSceneMode::Single);
  e->RunFrames(150);
  return e;
}

void BM_Game01Update(benchmark::State& state) {
  auto e = GameOne();
  MeasureUpdate(state, *e, "GameScene_01 + BaseGameScene: routines, animation, physics, input");
}
BENCHMARK(BM_Game01Update)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_Game01DrawVsBareSdl(benchmark::State& state) {
  auto e = GameOne();
  MeasureDrawVsBare(state, *e, "software renderer 1280x720, one frame of game one with its frame");
}
BENCHMARK(BM_Game01DrawVsBareSdl)->Unit(benchmark::kMillisecond)->Iterations(200);

// From the stand-in menu to game one's first frame, through "LoadingScene": the frames' work
// added up (the bar's easing only spreads it over frames).
void BM_Game01LoadThroughLoadingScene(benchmark::State& state) {
  engine::EngineConfig cfg;
  cfg.quietLog = true;
  cfg.seed = 7;
  cfg.dataDir = "/tmp/pd-bench-game01-load";
  engine::Engine e(cfg);
  engine::AddDefaultSystems(e);
  platform::Platform::Install(e);
  bench::LoadBench(state, e, "GameScene_01");
}
BENCHMARK(BM_Game01LoadThroughLoadingScene)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
