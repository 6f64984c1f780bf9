#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/testing/Harness.h"
#include "framework/sound/QmSoundManager.h"

// The sound manager's goal: PlaySound on a clip already cached takes under 0.05 ms. Each
// iteration plays one effect; every 16 the frame runs, so sources end and return to the pool
// as in a scene (the frame itself is not timed).
//
//   bench_sound_manager

namespace {

void BM_PlaySoundCached(benchmark::State& state) {
  auto config = engine::testing::Harness::DefaultConfig();
  config.quietLog = true;
  engine::testing::Harness h(config);
  QmSoundManager* sm = QmSoundManager::Instance();
  // A tenth of a second: shorter than the 16 frames between returns, so the pool stays small.
  sm->memorizedClip["Sound/bench"] =
      engine::AudioClip::FromSamples("bench", std::vector<std::int16_t>(4410 * 2, 1000));
  int n = 0;
  for (auto _ : state) {
    sm->PlaySound("Sound/bench", 0.8f);
    if (++n % 16 == 0) {
      state.PauseTiming();
      h.RunFrames(16);
      state.ResumeTiming();
    }
  }
  state.counters["sources"] =
      static_cast<double>(QmSoundManager::soundObj->GetComponents<engine::AudioSource>().size());
}
BENCHMARK(BM_PlaySoundCached)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
