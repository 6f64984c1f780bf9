#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "tests/support/scenes/GameRun.h"
#include "tools/server/MakerServer.h"

using namespace gamerun;

namespace {

// The whole app from a fresh install, played by autoplay against the maker-server stand-in:
// the intro, the terms where the app has them, the menu with its opening video, the five games,
// the ending, the trophy board and back to the menu.
struct Device {
  const char* profile;
  const char* screen;  // held the way the game is played: landscape
};

class PlayThroughTest : public ::testing::TestWithParam<Device> {
 protected:
  void SetUp() override {
    makerserver::ServerOptions options;
    options.accessLog = false;
    options.logSink = [](const std::string&) {};
    server_ = std::make_unique<makerserver::MakerServer>(options);
    ASSERT_TRUE(server_->Start(0));
    dir_ = TempDir(std::string("playthrough-") + GetParam().profile);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    server_->Stop();
    std::filesystem::remove_all(dir_);
  }
  std::vector<nlohmann::json> Run(int seed) {
    const Device& d = GetParam();
    // The game's reachability probe asks the stand-in's probe port.
    ::setenv("PD_REACHABILITY_HOST", server_->probeAddress().c_str(), 1);
    return RunTrace("--autoplay --seed " + std::to_string(seed) +
                        " --device " PD_SOURCE_DIR "/resources/devices/" + std::string(d.profile) +
                        ".json --screen " + d.screen + " --server-base " + server_->baseUrl(),
                    dir_);
  }
  int OwnedTrophies() const {
    engine::SettingsStore store;
    EXPECT_TRUE(store.Open(dir_ + "/settings.db"));
    int owned = 0;
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 7; ++c)
        owned += store.GetInt("Trophy_" + std::to_string(r) + "_" + std::to_string(c)) == 1;
    return owned;
  }
  std::vector<int> StoredReminderIds() const {
    std::ifstream in(dir_ + "/local_notifications.json");
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<int> ids;
    if (doc.is_object() && doc.contains("notifications"))
      for (const auto& n : doc["notifications"]) ids.push_back(n.value("id", 0));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  static int Taps(const std::vector<nlohmann::json>& trace, const std::string& why) {
    int n = 0;
    for (const auto& e : trace) n += e["ev"] == "autoplay" && e.value("why", "") == why;
    return n;
  }

  std::unique_ptr<makerserver::MakerServer> server_;
  std::string dir_;
};

TEST_P(PlayThroughTest, FromAFreshInstallToTheEndingAndBackToTheMenu) {
  // The terms come between the intro and the menu once the app has them.
  const bool terms = std::filesystem::exists(PD_SOURCE_DIR "/resources/scenes/PolicyScene.json");
  std::vector<std::string> order = {"IntroScene"};
  if (terms) order.push_back("PolicyScene");
  for (const char* s : {"MainScene", "GameScene_01", "GameScene_02", "GameScene_03", "GameScene_04",
                        "GameScene_05", "EndingScene", "MainScene", "AwardScene", "MainScene"})
    order.push_back(s);

  const auto trace = Run(11);
  EXPECT_EQ(ActiveScenes(trace), order);
  EXPECT_EQ(Taps(trace, "skip the video"), 1) << "the opening plays once, on the way in";

  EXPECT_EQ(OwnedTrophies(), 1) << "the ending hands out one trophy";
  {
    engine::SettingsStore store;
    ASSERT_TRUE(store.Open(dir_ + "/settings.db"));
    EXPECT_EQ(store.GetInt("game_complete_count"), 1);
    if (terms) {
      EXPECT_EQ(store.GetInt("policy_agree"), 1);
    }
    // Korean players are asked once for marketing notifications (autoplay says yes) and see
    // the permission notice; others are asked nothing.
    const bool korea = std::string(GetParam().profile) == "ko_phone";
    EXPECT_EQ(store.HasKey("isPushAgree"), korea);
    if (korea) {
      EXPECT_EQ(store.GetInt("isPushAgree"), 1);
      EXPECT_EQ(store.GetInt("permissionNotice"), 1);
    }
  }
  // Each visit of the menu schedules the two reminders again, under their own ids, so the device
  // keeps two however often the menu opens.
  int scheduled = 0;
  for (const auto& e : trace) scheduled += e["ev"] == "notification";
  EXPECT_GE(scheduled, 2);
  const auto reminders = StoredReminderIds();
  EXPECT_EQ(reminders, (std::vector<int>{1, 2}));

  // A second start with the same data folder: the way in again, the trophy kept.
  const auto again = Run(12);
  const auto scenes = ActiveScenes(again);
  ASSERT_GE(scenes.size(), order.size());
  EXPECT_TRUE(std::equal(order.begin(), order.end(), scenes.begin()));
  EXPECT_GE(OwnedTrophies(), 1) << "nothing lost between starts";
  for (const auto& e : again)
    EXPECT_NE(e.value("why", ""), "agree to the terms") << "the terms are agreed once per install";
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayThroughTest,
                         ::testing::Values(Device{"ko_phone", "2340x1080"},
                                           Device{"us_tablet", "2560x1600"}),
                         [](const auto& info) { return std::string(info.param.profile); });

}  // namespace
