#include <benchmark/benchmark.h>

#include "engine/Random.h"
#include "engine/testing/Harness.h"
#include "suspects/CharacterManager.h"
#include "suspects/PackageDataPreset.h"

// One new line-up, as the main menu draws it at every visit (goal: well under 50 us).

namespace {

void Generate(benchmark::State& state, const CharacterManager::Records& presets) {
  engine::Random::InitState(1);
  for (auto _ : state) {
    CharacterManager::CreateCharacter(true, presets);
    benchmark::DoNotOptimize(CharacterManager::packageDatas.data());
  }
}

void BM_CreateCharacter_BuiltInPresets(benchmark::State& state) {
  Generate(state, {PackageDataPreset::CreatePreset_01(), PackageDataPreset::CreatePreset_02(),
                   PackageDataPreset::CreatePreset_03(), PackageDataPreset::CreatePreset_04(),
                   PackageDataPreset::CreatePreset_05()});
}
BENCHMARK(BM_CreateCharacter_BuiltInPresets);

void BM_CreateCharacter_NoPresets(benchmark::State& state) {
  Generate(state, {});
}
BENCHMARK(BM_CreateCharacter_NoPresets);

// Through the scene service, with the presets of the stored "Preset" template.
void BM_CreateCharacter_Manager(benchmark::State& state) {
  engine::testing::Harness harness;
  CharacterManager* manager = CharacterManager::Instance();
  if (manager == nullptr) {
    state.SkipWithError("no CharacterManager");
    return;
  }
  for (auto _ : state) {
    manager->CreateCharacter(true);
    benchmark::DoNotOptimize(CharacterManager::packageDatas.data());
  }
}
BENCHMARK(BM_CreateCharacter_Manager);

}  // namespace

BENCHMARK_MAIN();
