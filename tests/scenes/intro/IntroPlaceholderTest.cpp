#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "foundation/ApplicationExtension.h"
#include "foundation/CameraFade.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "platform/cloud/CloudAnalytics.h"
#include "scenes/IntroPlaceholder.h"
#include "tests/support/framework/NetworkFixture.h"

// Until the intro is built, its scene runs the start-up services and the patch step, fades to
// black and moves on; nothing moves on before the patch step has ended.
TEST_F(NetworkTest, IntroSceneRunsThePatchStepThenLoadsTheNextScene) {
  server.ApplyScenario({{"faults", {{"list", {{"delay_ms", 300}}}}}});
  h->LoadScene("IntroScene");
  ASSERT_NE(h->Find("IntroPlaceholder"), nullptr);
  ASSERT_TRUE(h->RunUntilReal([] { return QmPatchDataContainer::joAppInfo.has_value(); }));
  EXPECT_FALSE(CameraFade::Exists()) << "the fade waits for the content list";
  ASSERT_TRUE(h->RunUntilReal([] { return QmPatchDataContainer::lstDLCInfo.has_value(); }));
  h->RunFrames(2);
  EXPECT_TRUE(CameraFade::Exists());
  EXPECT_EQ(engine::Scenes::GetActiveScene()->name(), "IntroScene");
  const std::string next = IntroPlaceholder::NextScene();
  EXPECT_EQ(next, engine::Scenes::Exists("PolicyScene") ? "PolicyScene" : "MainScene");
  ASSERT_TRUE(h->RunUntil([&] { return engine::Scenes::GetActiveScene()->name() == next; }, 5));
}

// The start-up scene carries the launch-wide object: the last run's completed play-throughs
// are reported as the intro opens, and the back key works during the intro.
TEST_F(NetworkTest, IntroSceneReportsTheLastRunAndTakesTheBackKey) {
  engine::Prefs::SetInt("game_complete_count", 3);
  engine::Prefs::Save();
  std::filesystem::remove(cloud::CloudAnalytics::EventFile());
  h->LoadScene("IntroScene");
  ASSERT_NE(engine::Engine::Current().FindObjectOfType<ApplicationExtension>(), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("game_complete_count", -1), 0);
  bool reported = false;
  std::ifstream in(cloud::CloudAnalytics::EventFile());
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    reported |= j["name"] == "game_complete_count" && j["params"]["complete"] == 3;
  }
  EXPECT_TRUE(reported);
  h->PressBack();
  EXPECT_TRUE(h->RunUntil(
      [] {
        auto* active = engine::Scenes::GetActiveScene();
        return active && active->name() == "MainScene";
      },
      10));
}
