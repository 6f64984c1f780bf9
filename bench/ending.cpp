// The ending, the award board and the parental gate over the menu: one frame's update
// (headless), drawing against a bare SDL2 loop, and building the gate's word pictures.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "account/KidsLock/KidsLock.h"
#include "bench/FrameBench.h"
#include "engine/DefaultSystems.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "minigames/ending/GiftBoxManager.h"
#include "platform/Platform.h"

namespace {

using namespace bench;

// The ending with the gift opened: the criminal in jail, sparkles, the trophy shown.
std::unique_ptr<engine::Engine> Ending() {
  auto e = Headless("ending");
  e->LoadScene("EndingScene", engine::LoadSceneMode::Single);
  e->RunFrames(260);
  if (auto* gift = e->FindObjectOfType<GiftBoxManager>()) gift->OnClick();
  e->RunFrames(60);
  return e;
}

// The board with a few trophies won, the last one shining.
std::unique_ptr<engine::Engine> Award() {
  auto e = Headless("award");
  for (const char* key : {"Trophy_1_1", "Trophy_2_5", "Trophy_3_3", "Trophy_4_7"})
    engine::Prefs::SetInt(key, 1);
  engine::Prefs::SetInt("Trophy_Recently", 12);  // Trophy_2_5
  e->LoadScene("AwardScene", engine::LoadSceneMode::Single);
  e->RunFrames(60);
  return e;
}

// The gate open over the menu stand-in, waiting for digits.
std::unique_ptr<engine::Engine> GateOverMenu() {
  auto e = Headless("gate");
  e->LoadScene("MainScene", engine::LoadSceneMode::Single);
  e->RunFrames(10);
  KidsLock::Open([](bool) {}, engine::SystemLanguage::English);
  e->RunFrames(30);
  return e;
}

// Each scene: one frame's update, and drawing it against the bare loop.
struct SceneCase {
  const char* name;
  std::unique_ptr<engine::Engine> (*make)();
  const char* what;
};
constexpr std::array<SceneCase, 3> kScenes{{
    {"Ending", Ending, "EndingScene + BaseGameScene with the gift open: sparkles, animation"},
    {"Award", Award, "AwardScene: 28 places, four lit, the shine"},
    {"GateOverMenu", GateOverMenu, "MainScene stand-in with the parental gate open"},
}};

const bool kRegistered = [] {
  for (const SceneCase& c : kScenes) {
    benchmark::RegisterBenchmark((std::string("BM_") + c.name + "Update").c_str(),
                                 [c](benchmark::State& state) {
                                   auto e = c.make();
                                   MeasureUpdate(state, *e, c.what);
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(2000);
    benchmark::RegisterBenchmark(
        (std::string("BM_") + c.name + "DrawVsBareSdl").c_str(),
        [c](benchmark::State& state) {
          auto e = c.make();
          MeasureDrawVsBare(state, *e, std::string("software renderer 1280x720, ") + c.what);
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(200);
  }
  return true;
}();

// Opening the gate in a language whose pictures are not made yet (the text pictures are
// rendered from the fonts), then reopening it in the same language, which builds nothing.
void BM_GateBuildPicturesForANewLanguage(benchmark::State& state) {
  auto e = GateOverMenu();
  constexpr std::array<engine::SystemLanguage, 3> kLanguages{engine::SystemLanguage::Korean,
                                                             engine::SystemLanguage::Japanese,
                                                             engine::SystemLanguage::English};
  std::vector<double> builds, reopens;
  double rebuiltOnReopen = 0;
  size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Resources::Current().ClearCache();
    const auto language = kLanguages[i++ % kLanguages.size()];
    state.ResumeTiming();
    auto t0 = Clock::now();
    KidsLock::Open([](bool) {}, language);
    builds.push_back(Micros(Clock::now() - t0));

    state.PauseTiming();
    KidsLock* gate = KidsLock::instance.get();
    gate->title->SetSprite(nullptr);  // a rebuild would put the title back
    t0 = Clock::now();
    KidsLock::Open([](bool) {}, language);
    reopens.push_back(Micros(Clock::now() - t0));
    if (gate->title->sprite.Get()) ++rebuiltOnReopen;
    state.ResumeTiming();
  }
  state.counters["build_median_ms"] = Median(builds) / 1000.0;
  state.counters["build_worst_ms"] = *std::max_element(builds.begin(), builds.end()) / 1000.0;
  state.counters["reopen_median_us"] = Median(reopens);
  state.counters["rebuilt_on_reopen"] = rebuiltOnReopen;
  state.SetLabel("KidsLock.Open: ten words, separator, title, ten digits");
}
BENCHMARK(BM_GateBuildPicturesForANewLanguage)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
