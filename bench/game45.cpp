// Games four and five with their frame: one frame's update (headless) while the child brushes
// or taps, game five's physics step with the chase running, drawing with the software renderer
// against a bare SDL2 loop drawing the same textures at the same places, and loading either
// scene through the loading overlay.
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
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "minigames/game04/BrushDragDropItem.h"
#include "minigames/game04/FingerPrintEvidence.h"
#include "minigames/game04/MagnifyingGlass.h"
#include "minigames/game05/FifthGamePolice.h"
#include "platform/Platform.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Micros;
// kH is also the height ScreenPoint flips y against, so it has to match the screen height of the
// engine that bench::Headless builds, or touches land at the wrong height.
constexpr int kW = 1280, kH = 720;

// Gives the pointer position of an object's origin. Under a Canvas, world units are already pixels
// with y pointing up, so only y is flipped: world y 100 becomes 720 - 100 = 620. Anything else
// goes through the main camera, so the scene and its camera must be loaded before this is called.
engine::Vec2 ScreenPoint(engine::GameObject* obj) {
  const engine::Vec2 world = obj->transform().TransformPoint({0, 0});
  if (obj->GetComponentInParent<engine::Canvas>()) return {world.x, kH - world.y};
  return engine::Camera::main()->WorldToScreenPoint(world);
}

// Queues one event for finger 0 and runs a frame at once, so consecutive calls put their events in
// separate frames instead of bunching them in one.
void Touch(engine::Engine& e, engine::PointerEventRecord::Type type, engine::Vec2 p) {
  engine::Input::QueueTouch(0, type, p);
  e.Frame();
}

// Game four in the close-up, the brush held over the glass (the dust flying).
std::unique_ptr<engine::Engine> Brushing() {
  auto e = bench::Headless("game04");
  e->LoadScene("GameScene_04", engine::LoadSceneMode::Single);
  e->RunFrames(80);
  auto* spot = e->FindObjectOfType<FingerPrintEvidence>();
  const engine::Vec2 at = ScreenPoint(spot->gameObject());
  // The tap on the evidence comes first, with three more frames after it, and only then are the
  // brush and the glass looked up.
  Touch(*e, engine::PointerEventRecord::Type::Down, at);
  Touch(*e, engine::PointerEventRecord::Type::Up, at);
  e->RunFrames(3);
  auto* brush = e->FindObjectOfType<BrushDragDropItem>();
  auto* glass = e->FindObjectOfType<MagnifyingGlass>();
  glass->requirementTime = 1e6f;  // the print stays dusty however long the benchmark brushes
  const engine::Vec2 from = ScreenPoint(brush->transform().Find("Art")->gameObject());
  const engine::Vec2 to = ScreenPoint(glass->gameObject());
  // The finger goes down on the brush and is not lifted here, so the engine is returned in
  // mid-drag. Callers carry on with moves of the same finger 0.
  Touch(*e, engine::PointerEventRecord::Type::Down, from);
  // Twelve equal steps, one frame each, make a gradual drag instead of a jump: i = 3 is a quarter
  // of the way and i = 12 is at the glass.
  for (int i = 1; i <= 12; ++i)
    Touch(*e, engine::PointerEventRecord::Type::Move,
          {from.x + (to.x - from.x) * i / 12.f, from.y + (to.y - from.y) * i / 12.f});
  return e;
}

// Game five with the chase under way.
std::unique_ptr<engine::Engine> Chasing() {
  auto e = bench::Headless("game05");
  e->LoadScene("GameScene_05", engine::LoadSceneMode::Single);
  e->RunFrames(200);
  return e;
}

void BM_Game04Update(benchmark::State& state) {
  auto e = Brushing();
  auto* glass = e->FindObjectOfType<MagnifyingGlass>();
  // The centre is worked out once, before the measurement, so the lookup adds nothing to the timed
  // frames.
  const engine::Vec2 c = ScreenPoint(glass->gameObject());
  bench::UpdateBench(
      state, *e,
      [&](int n) {
        // Odd n puts the finger 40 px right of the centre and even n 40 px left, so each call
        // moves it 80 px from the last one and the brush never rests. The event is only queued;
        // Touch would run an extra frame of its own here.
        engine::Input::QueueTouch(0, engine::PointerEventRecord::Type::Move,
                                  {c.x + static_cast<float>(n % 2 ? 40 : -40), c.y});
      },
      "GameScene_04 + BaseGameScene, brushing: routines, animation, physics, input");
}
BENCHMARK(BM_Game04Update)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_Game05Update(benchmark::State& state) {
  auto e = Chasing();
  auto* car = e->FindObjectOfType<FifthGamePolice>();
  car->maxSpeed = 40;  // keeps the chase going for the whole run
  car->increaseRate = 20;
  const engine::Vec2 at = ScreenPoint(car->transform().Find("Body/Car")->gameObject());
  bench::UpdateBench(
      state, *e,
      [&](int n) {
        // The button goes down at n = 0, 20, 40 and up at n = 4, 24, 44, which makes one tap every
        // 20 calls, held for four of them.
        if (n % 20 == 0) engine::Input::QueuePointer(at, 0, true);
        if (n % 20 == 4) engine::Input::QueuePointer(at, 0, false);
      },
      "GameScene_05 + BaseGameScene, tapping: scrolling scenery, cars, physics, input");
}
BENCHMARK(BM_Game05Update)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_Game05PhysicsStep(benchmark::State& state) {
  auto e = Chasing();
  auto* car = e->FindObjectOfType<FifthGamePolice>();
  // No taps are queued in this benchmark, so the speed starts at its maximum instead of being
  // built up, and the reduce rate is set to zero.
  car->maxSpeed = car->speed = 40;
  car->reduceRate = 0;
  auto* physics = e->GetSystem<engine::PhysicsSystem>();
  std::vector<double> times;
  for (auto _ : state) {
    // This frame lies outside the t0 clock but inside the benchmark loop. The library's own time
    // column therefore covers frame and step together, while the counters below hold the step
    // alone.
    e->Frame();  // the chase moves on between steps
    const auto t0 = Clock::now();
    physics->PhysicsStep();
    times.push_back(Micros(Clock::now() - t0));
  }
  state.counters["median_us"] = Median(times);
  // Dereferencing the result needs at least one sample; the fixed 2000 iterations provide them.
  state.counters["worst_us"] = *std::max_element(times.begin(), times.end());
  state.counters["colliders"] = physics->colliderCount();
  state.SetLabel("bodies by velocity, then contacts");
}
BENCHMARK(BM_Game05PhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_Game04DrawVsBareSdl(benchmark::State& state) {
  // Brushing leaves the finger down, so the frames are drawn with the drag still held.
  auto e = Brushing();
  bench::DrawVsBare(state, *e, kW, kH, {255, 215, 154, 255},
                    "software renderer 1280x720, game four's close-up");
}
BENCHMARK(BM_Game04DrawVsBareSdl)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Game05DrawVsBareSdl(benchmark::State& state) {
  auto e = Chasing();
  bench::DrawVsBare(state, *e, kW, kH, {142, 211, 245, 255},
                    "software renderer 1280x720, game five's chase");
}
BENCHMARK(BM_Game05DrawVsBareSdl)->Unit(benchmark::kMillisecond)->Iterations(200);

// From the stand-in menu to the game's first frame, through "LoadingScene".
void LoadBench(benchmark::State& state, const std::string& scene) {
  auto e = bench::Headless("game45-load");
  // The prefix picks the shared helper over this wrapper of the same name; only Clock, Median and
  // Micros are imported from bench in this file.
  bench::LoadBench(state, *e, scene);
}
void BM_Game04LoadThroughLoadingScene(benchmark::State& state) {
  LoadBench(state, "GameScene_04");
}
// An iteration here is a whole scene load made of many frames, not a single frame, so ten stand
// against the 2000 of the update benchmarks.
BENCHMARK(BM_Game04LoadThroughLoadingScene)->Unit(benchmark::kMillisecond)->Iterations(10);
void BM_Game05LoadThroughLoadingScene(benchmark::State& state) {
  LoadBench(state, "GameScene_05");
}
BENCHMARK(BM_Game05LoadThroughLoadingScene)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
