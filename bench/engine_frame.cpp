// Engine frame overhead: 1,000 objects with 3 components each, headless.
#include <benchmark/benchmark.h>

#include "engine/ComponentRegistry.h"
#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace {

// The angle is never wrapped, so every frame writes a new rotation to the transform.
struct Spinner : engine::Component {
  float angle = 0;
  void Update() override {
    angle += 1.0f;
    transform().SetLocalRotation(angle);
  }
};

// LateUpdate takes back what Update added, so n is 0 again after each frame; the component costs
// two callbacks.
struct Counter : engine::Component {
  int n = 0;
  void Update() override { ++n; }
  void LateUpdate() override { --n; }
};

struct Waiter : engine::Component {
  int laps = 0;
  void Start() override { StartRoutine(Loop()); }
  engine::Routine Loop() {
    // The loop has no exit. The await hands control back to the engine once per lap; without it
    // the first resumption would spin forever.
    for (;;) {
      ++laps;
      co_await engine::NextFrame();
    }
  }
};

void BM_EngineFrame1000Objects(benchmark::State& state) {
  engine::EngineConfig cfg;
  cfg.quietLog = true;
  cfg.dataDir = "/tmp/pd-bench-frame";
  engine::Engine e(cfg);
  engine::AddDefaultSystems(e);
  for (int i = 0; i < 1000; ++i) {
    auto* g = engine::GameObject::Create("obj" + std::to_string(i));
    g->AddComponent<Spinner>();
    g->AddComponent<Counter>();
    g->AddComponent<Waiter>();
  }
  // Untimed, so that starting 1,000 Waiter routines does not count towards the first measured
  // frame.
  e.Frame();  // starts
  for (auto _ : state) e.Frame();
  state.SetLabel("1000 objects x 3 components, update + routine resumption");
}
BENCHMARK(BM_EngineFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
