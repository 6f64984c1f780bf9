/*
 * Drives scene changes and the back key in a test harness, a few frames at a time, and checks
 * which scene ends up active, whether the loading scene is gone and what the player is told. Most
 * tests place a scene directly with the harness, ask LoadingSceneManager or the back key for a
 * change, then run frames until the active scene's name matches. The back key tests share that
 * fixture but first create the object that answers the key. The launch report test stands apart:
 * it starts two engines in turn on one data folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/ui/Image.h"
#include "foundation/AndroidApplication.h"
#include "foundation/ApplicationExtension.h"
#include "foundation/LoadingSceneManager.h"
#include "foundation/SettingsPopupLink.h"
#include "platform/ToastOverlay.h"
#include "tests/support/minigames/SceneFixture.h"

namespace {

// Stand-ins for the later scenes' parts the back key talks to.
class FakeMainMenu : public engine::Component, public MainMenuLink {
 public:
  // False stands for a menu whose video is still playing; the test flips it by hand to show the
  // main page.
  bool showMain = false;
  bool IsShowMain() const override { return showMain; }
};
PD_COMPONENT(FakeMainMenu);

// Counts its closings and then switches its own object off, so the next back press finds no open
// popup and falls through to the menu's usual handling.
class FakeSettingsPopup : public engine::Component, public SettingsPopupLink {
 public:
  int closed = 0;
  void ClosePopup() override {
    ++closed;
    gameObject()->SetActive(false);
  }
};
PD_COMPONENT(FakeSettingsPopup);

// Yields an empty name when no scene is active, so loops that poll during a switch can compare
// names without a null check.
std::string ActiveScene() {
  auto* s = engine::Scenes::GetActiveScene();
  return s ? s->name() : std::string();
}

class NavigationTest : public scenetest::SceneTest {
 protected:
  // Returns false when the time runs out first. Wrap it in ASSERT_TRUE where later checks depend
  // on having arrived.
  bool ReachScene(const std::string& name, double seconds = 5) {
    return h->RunUntil([&] { return ActiveScene() == name; }, seconds);
  }
  const platform::ToastOverlay* Toasts() { return platform::Platform::Get().toastOverlay(); }
};

// Samples the bar once per frame until the switch. With the load at 0.5 the fill may be 0.5 at
// most; once the load reports 0.9, the fill may run on to 1.
TEST_F(NavigationTest, TheBarNeverRunsAheadOfTheLoadAndActivatesOnlyWhenFull) {
  h->LoadScene("MainScene");
  LoadingSceneManager::LoadScene("GameScene_01", engine::LoadSceneMode::Additive);
  // The loading scene needs a frame to come up before its manager can be found.
  h->RunFrames(1);
  auto* manager = Find<LoadingSceneManager>();
  ASSERT_NE(manager, nullptr);
  engine::Image* bar = manager->progressBar.get();
  ASSERT_NE(bar, nullptr);
  float lastFill = 0;
  int frames = 0;
  // The scene name is tested before the body touches manager or bar, because both belong to the
  // loading scene and go away with it. The frame limit ends the loop if the switch never comes.
  while (ActiveScene() != "GameScene_01" && frames++ < 300) {
    // The operation may still be null in early frames. The small tolerance absorbs float rounding.
    if (const auto* op = manager->loadOperation(); op && op->progress() < 0.9f) {
      EXPECT_LE(bar->fillAmount, op->progress() + 1e-6f) << "frame " << frames;
    }
    EXPECT_GE(bar->fillAmount, lastFill);
    // Stored before the frame runs, so after the loop it still holds the last fill seen while the
    // bar existed.
    lastFill = bar->fillAmount;
    h->RunFrames(1);
  }
  ASSERT_EQ(ActiveScene(), "GameScene_01");
  EXPECT_EQ(lastFill, 1.0f);  // the last fill drawn before the switch was full
  EXPECT_EQ(engine::Scenes::GetSceneByName("LoadingScene"), nullptr);
  EXPECT_EQ(engine::Scenes::GetSceneByName("MainScene"), nullptr);
  // The bar reaches 1 within a second of the load reaching 0.9.
  EXPECT_LT(frames, 90);
}

TEST_F(NavigationTest, WithoutABarTheSceneActivatesAsSoonAsItIsReady) {
  h->LoadScene("MainScene");
  LoadingSceneManager::LoadScene("GameScene_02", engine::LoadSceneMode::Additive);
  h->RunFrames(1);
  auto* manager = Find<LoadingSceneManager>();
  ASSERT_NE(manager, nullptr);
  // Removed only after the manager has come up, so the rest of the load has to manage without a
  // bar.
  manager->progressBar = nullptr;
  int frames = 0;
  while (ActiveScene() != "GameScene_02" && frames < 60) {
    const auto* op = manager->loadOperation();
    // Sampled before the frame runs, since the manager may be gone after it. If the load was ready
    // here, the very next frame must show the new scene.
    const bool ready = op && op->progress() >= 0.9f;
    h->RunFrames(1);
    ++frames;
    if (ready) {
      EXPECT_EQ(ActiveScene(), "GameScene_02") << "one frame after reaching 0.9";
      break;
    }
  }
  // Also covers the loop ending without a ready sample, be it by an early switch or by the
  // 60-frame limit.
  EXPECT_EQ(ActiveScene(), "GameScene_02");
}

TEST_F(NavigationTest, AnUnknownSceneLeavesTheLoadingOverlayAndStays) {
  h->LoadScene("GameScene_02");
  LoadingSceneManager::LoadScene("NoSuchScene", engine::LoadSceneMode::Additive);
  h->RunFrames(10);
  EXPECT_EQ(ActiveScene(), "GameScene_02");
  EXPECT_EQ(engine::Scenes::GetSceneByName("LoadingScene"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("cannot load 'NoSuchScene'"));
  // And the game can still change scene afterwards.
  LoadingSceneManager::LoadScene("MainScene", engine::LoadSceneMode::Additive);
  EXPECT_TRUE(ReachScene("MainScene"));
}

TEST_F(NavigationTest, ASecondRequestWhileLoadingIsDropped) {
  h->LoadScene("GameScene_02");
  LoadingSceneManager::LoadScene("GameScene_03", engine::LoadSceneMode::Additive);
  h->RunFrames(2);
  LoadingSceneManager::LoadScene("MainScene", engine::LoadSceneMode::Additive);
  // The static target still names the first request, so the second one neither replaced it nor was
  // queued in its place.
  EXPECT_EQ(LoadingSceneManager::nextScene, "GameScene_03");
  ASSERT_TRUE(ReachScene("GameScene_03"));
  // Gives a request that was wrongly kept for later enough frames to show itself.
  h->RunFrames(30);
  EXPECT_EQ(ActiveScene(), "GameScene_03");
  // The next change goes through as usual.
  LoadingSceneManager::LoadScene("MainScene", engine::LoadSceneMode::Additive);
  EXPECT_TRUE(ReachScene("MainScene"));
}

TEST_F(NavigationTest, ArrivingAtTheMenuThroughLoadingSkipsItsVideo) {
  h->LoadScene("GameScene_02");
  LoadingSceneManager::LoadScene("MainScene", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(ReachScene("MainScene"));
  EXPECT_TRUE(MainMenuLink::skipVideo);
}

// Adds the application object that answers the back key. The base set-up comes first, since
// creating the object and running a frame need the engine.
class BackKeyTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    ApplicationExtension::Instance();  // brings the back key's owner
    h->RunFrames(1);
  }
};

TEST_F(BackKeyTest, BackFromAGameSceneGoesToTheMenu) {
  h->LoadScene("GameScene_01");
  h->RunFrames(2);
  h->PressBack();
  EXPECT_EQ(LoadingSceneManager::nextScene, "MainScene");
  ASSERT_TRUE(ReachScene("MainScene"));
  EXPECT_TRUE(MainMenuLink::skipVideo);
  EXPECT_FALSE(Toasts()->current());
}

TEST_F(BackKeyTest, BackWhilePausedReachesAMenuWhereTimeRuns) {
  h->LoadScene("GameScene_01");
  h->RunFrames(2);
  // The flag alone does not stop time; the following frame carries it over to the time scale. The
  // load must then make headway at scale 0, and the menu must get scale 1 back.
  BaseGameManager::IsGamePaused = true;
  h->RunFrames(1);
  ASSERT_EQ(engine::Time::timeScale(), 0.f);
  h->PressBack();
  ASSERT_TRUE(ReachScene("MainScene"));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(BackKeyTest, OnTheAwardSceneBackFirstHidesThePopupThenLeaves) {
  h->LoadScene("AwardScene");
  AwardSceneLink::isShownPopup = true;
  h->PressBack();
  // Enough frames for a loading scene to appear if the first press had also started to leave.
  h->RunFrames(5);
  EXPECT_FALSE(AwardSceneLink::isShownPopup);
  EXPECT_EQ(ActiveScene(), "AwardScene");
  EXPECT_EQ(engine::Scenes::GetSceneByName("LoadingScene"), nullptr);
  h->PressBack();
  EXPECT_TRUE(ReachScene("MainScene"));
}

TEST_F(BackKeyTest, OnTheMenuASecondBackWithinTwoSecondsQuits) {
  h->LoadScene("MainScene");
  h->PressBack();
  h->RunFrames(3);  // the toast is made on the UI thread
  ASSERT_TRUE(Toasts()->current());
  EXPECT_EQ(Toasts()->current()->text, "Press back again to exit.");
  // IsExit means only that a first press is remembered; the quit request itself comes with the
  // second.
  EXPECT_TRUE(AndroidApplication::Instance()->IsExit());
  EXPECT_FALSE(E().quitRequested());
  h->RunSeconds(1.5);
  h->PressBack();
  EXPECT_TRUE(E().quitRequested());
}

TEST_F(BackKeyTest, OnTheMenuABackAfterTwoSecondsAsksAgain) {
  h->LoadScene("MainScene");
  h->PressBack();
  // Beyond the two-second window, so the remembered press has lapsed and the next one counts as a
  // first press again.
  h->RunSeconds(2.2);
  EXPECT_FALSE(AndroidApplication::Instance()->IsExit());
  h->PressBack();
  h->RunFrames(2);
  EXPECT_FALSE(E().quitRequested());
  EXPECT_TRUE(AndroidApplication::Instance()->IsExit());
  ASSERT_TRUE(Toasts()->current());
}

TEST_F(BackKeyTest, WhileTheMenuVideoPlaysBackOnlySkipsIt) {
  h->LoadScene("MainScene");
  auto* menu = engine::GameObject::Create("MainSceneManager")->AddComponent<FakeMainMenu>();
  h->PressBack();
  h->RunFrames(1);
  EXPECT_TRUE(MainMenuLink::skipVideo);
  EXPECT_FALSE(AndroidApplication::Instance()->IsExit());
  EXPECT_FALSE(Toasts()->current());
  menu->showMain = true;
  h->PressBack();
  h->RunFrames(1);
  EXPECT_TRUE(AndroidApplication::Instance()->IsExit());
}

TEST_F(BackKeyTest, WithTheSettingsPopupOpenBackOnlyClosesIt) {
  h->LoadScene("MainScene");
  auto* popup = engine::GameObject::Create("PopupLoginInfo")->AddComponent<FakeSettingsPopup>();
  h->PressBack();
  h->RunFrames(1);
  EXPECT_EQ(popup->closed, 1);
  // The press ends at the popup: it neither skips the video nor arms the exit.
  EXPECT_FALSE(MainMenuLink::skipVideo);
  EXPECT_FALSE(AndroidApplication::Instance()->IsExit());
  h->PressBack();  // the popup is gone: now the toast
  h->RunFrames(1);
  EXPECT_EQ(popup->closed, 1);
  EXPECT_TRUE(AndroidApplication::Instance()->IsExit());
}

// The launch report of the previous run's completed play-throughs, over two launches.
TEST(LaunchReportTest, ReportsTheLastRunsCountOnceThenZero) {
  // Only lends its data folder. The launches use a subfolder of it, so what the first one saves is
  // there for the second.
  engine::testing::Harness first;
  const std::string dir = first.dataDir() + "/launches";
  // -1 means that no such event was seen, which keeps a missing report apart from a reported 0.
  int complete[2] = {-1, -1};
  for (int launch = 0; launch < 2; ++launch) {
    // Clears static state left by earlier tests or the previous turn, so each turn starts like a
    // new process.
    scenetest::ResetClassWide();
    auto config = engine::testing::Harness::DefaultConfig();
    config.dataDir = dir;
    engine::testing::Harness h(config);
    platform::Platform::Install(h.engine());
    // Only the first launch is given a count. The second reads the 0 that the first stored after
    // reporting 3.
    if (launch == 0) {
      engine::Prefs::SetInt("game_complete_count", 3);
      engine::Prefs::Save();
    }
    engine::GameObject::Create("Application")->AddComponent<ApplicationExtension>();
    h.RunFrames(1);
    EXPECT_EQ(engine::Prefs::GetInt("game_complete_count", -1), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    std::ifstream in(cloud::CloudAnalytics::EventFile());
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j.value("name", "") == "game_complete_count") complete[launch] = j["params"]["complete"];
    }
    // Leaves the next launch an empty start, so its reading cannot pick up this launch's events.
    std::filesystem::remove(cloud::CloudAnalytics::EventFile());
  }
  EXPECT_EQ(complete[0], 3);
  EXPECT_EQ(complete[1], 0);
}

}  // namespace
