/*
 * Runs the mini-game frame, BaseGameManager in BaseGameScene, on top of a game's scene and checks
 * what the player sees of it: stamps, badge, pause, home and next. Open loads both scenes and
 * finds the frame; a test then clicks through the harness or calls the frame directly, runs frames
 * so the effect lands, and reads objects back through F and FActive. Stamps and badges are
 * numbered from 1 in calls and object names, but BaseGameManager::array holds the wins counted
 * from 0. That array, the pause flag and the time scale are global, so they outlive a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "foundation/LoadingSceneManager.h"
#include "tests/support/minigames/SceneFixture.h"

namespace {

// A scene routine with a one-second wait, as every mini-game's phases have.
class WaitOneSecond : public engine::Component {
 public:
  bool done = false;
  void Start() override { StartRoutine(Run(), "Wait"); }
  // done turns true only when the whole wait has passed, which lets the pause test tell frozen
  // time from running time.
  engine::Routine Run() {
    co_await engine::WaitForSeconds(1);
    done = true;
  }
};
PD_COMPONENT(WaitOneSecond);

class FrameTest : public scenetest::SceneTest {
 protected:
  // The frame over a scene of the given name (the stand-ins carry the game's scene names).
  void Open(const std::string& scene = "GameScene_02") {
    // The game's scene has to come first, since the frame is added to what is already loaded; Find
    // is called after the two frames, once the frame's objects can be there.
    h->LoadScene(scene);
    engine::Scenes::LoadScene("BaseGameScene", engine::LoadSceneMode::Additive);
    h->RunFrames(2);
    frame = BaseGameManager::Find();
    ASSERT_NE(frame, nullptr);
  }
  // An object of the frame's canvas (the scene below may have objects of the same names).
  engine::GameObject* F(const std::string& path) {
    // The next button is a direct child of the frame's canvas, so its parent gives the root. Paths
    // therefore start below it: "Badge" here, but "Canvas/Badge" for Obj.
    auto* canvas = frame->nextButton->transform().parent();
    auto* t = canvas->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // A missing object reads as inactive, just like a hidden one.
  bool FActive(const std::string& path) {
    auto* o = F(path);
    return o && o->activeInHierarchy();
  }
  BaseGameManager* frame = nullptr;
};

TEST_F(FrameTest, TheStampRowShowsTheGamesWonSinceTheMenu) {
  // Filled before Open so the frame starts with two wins: entries 0 and 1 stand for Stamp_1 and
  // Stamp_2, which must already rest in "Stop" with ink, with no thump.
  BaseGameManager::array = {0, 1};
  Open("GameScene_03");
  const char* want[] = {"Stop", "Stop", "Idle", "Idle", "Idle"};
  for (int i = 1; i <= 5; ++i) {
    const std::string stamp = "Canvas/Stamps/Stamp_" + std::to_string(i);
    EXPECT_EQ(State(Obj(stamp)), want[i - 1]) << stamp;
    EXPECT_EQ(Active(stamp + "/Ink"), i <= 2) << stamp;
  }
  EXPECT_FALSE(FActive("NextButton"));
  EXPECT_FALSE(FActive("Badge"));
}

TEST_F(FrameTest, AStampThumpsInAndStaysAndTheBadgeShowsItsGame) {
  Open();
  frame->OnReward(3);
  h->RunFrames(1);
  EXPECT_EQ(State(F("Stamps/Stamp_3")), "In");
  // Reward 3 is stored as 2, while the badge sprite keeps the 3.
  EXPECT_EQ(BaseGameManager::array, std::vector<int>{2});
  EXPECT_TRUE(FActive("Badge"));
  EXPECT_EQ(frame->badgeSlot->sprite.path, "UI/Frame/badge_03");
  h->RunSeconds(1);
  EXPECT_EQ(State(F("Stamps/Stamp_3")), "Stop");
  EXPECT_TRUE(FActive("Stamps/Stamp_3/Ink"));

  // Numbers the frame has no stamp or badge for are refused, not a crash.
  for (int bad : {0, 6}) {
    // 0 and 6 lie just outside the row of five at either end.
    frame->OnShowStamp(bad);
    frame->OnShowBadge(bad);
  }
  EXPECT_EQ(BaseGameManager::array, std::vector<int>{2});
  EXPECT_TRUE(engine::Log::Contains("no stamp 6"));
}

TEST_F(FrameTest, PauseFreezesWaitsAndAnimationsUntilResumed) {
  Open();
  auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<WaitOneSecond>();
  frame->OnReward(1);  // a stamp mid-animation
  h->RunFrames(3);
  auto* stamp = F("Stamps/Stamp_1")->GetComponent<engine::Animator>();
  ASSERT_TRUE(h->Click(F("PauseButton")));
  h->RunFrames(1);
  EXPECT_TRUE(FActive("PauseOverlay"));
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_TRUE(UIOnOffButton::IsSelected);
  EXPECT_EQ(F("PauseButton")->GetComponent<engine::Button>()->normalSprite.path,
            "UI/Frame/pause_on_normal");
  // Sampled one frame after the click, once the pause holds; the exact comparison below fails if
  // even one later frame moves the animation.
  const double at = stamp->GetNormalizedTime();
  h->RunFrames(240);
  EXPECT_FALSE(waiter->done);
  EXPECT_EQ(stamp->GetNormalizedTime(), at);
  EXPECT_EQ(State(F("Stamps/Stamp_1")), "In");

  ASSERT_TRUE(h->Click(F("PauseButton")));
  h->RunFrames(1);
  EXPECT_FALSE(FActive("PauseOverlay"));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(F("PauseButton")->GetComponent<engine::Button>()->normalSprite.path,
            "UI/Frame/pause_off_normal");
  // The frames before the pause used up part of the wait, so the rest must fit in one second.
  EXPECT_TRUE(h->RunUntil([&] { return waiter->done; }, 1.0));
}

TEST_F(FrameTest, TwoPausePressesInOneFrameChangeNothing) {
  Open();
  // No frame runs between the presses, so the overlay and the time scale must still agree on "not
  // paused" afterwards.
  frame->OnPauseButton();
  frame->OnPauseButton();
  h->RunFrames(2);
  EXPECT_FALSE(FActive("PauseOverlay"));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(FrameTest, LeavingAPausedGameLetsTimeRunAgain) {
  Open();
  ASSERT_TRUE(h->Click(F("PauseButton")));
  h->RunFrames(1);
  ASSERT_EQ(engine::Time::timeScale(), 0.f);
  h->LoadScene("MainScene");
  h->RunFrames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(BaseGameManager::IsGamePaused);
}

struct HomeCase {
  const char* scene;
  // Whether a leave_scene line is expected; if so, it must name the scene above.
  bool reports;
};
class HomeTest : public FrameTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeTest, HomeLeavesForTheMenuAndReportsOnlyFromAMiniGame) {
  Open(GetParam().scene);
  // The flag is set directly, so Home is clicked in a paused game and has to clear it at once,
  // before the menu loads.
  BaseGameManager::IsGamePaused = true;
  h->RunFrames(1);
  ASSERT_TRUE(h->Click(F("HomeButton")));
  EXPECT_TRUE(MainMenuLink::skipVideo);
  EXPECT_FALSE(BaseGameManager::IsGamePaused);
  std::vector<nlohmann::json> leave;
  // The empty default keeps a line without a name from throwing.
  for (auto& l : AnalyticsLines())
    if (l.value("name", "") == "leave_scene") leave.push_back(l);
  if (GetParam().reports) {
    ASSERT_EQ(leave.size(), 1u);
    EXPECT_EQ(leave[0]["params"]["scene"], GetParam().scene);
  } else {
    EXPECT_TRUE(leave.empty());
  }
  ASSERT_TRUE(h->RunUntil(
      [] {
        auto* s = engine::Scenes::GetActiveScene();
        return s && s->name() == "MainScene";
      },
      5));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, HomeTest,
                         ::testing::Values(HomeCase{"GameScene_04", true},
                                           HomeCase{"EndingScene", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(FrameTest, NextLoadsTheNextGameAndGoesAwayAtOnce) {
  Open("GameScene_01");
  frame->ShowNextButton("GameScene_03");
  h->RunFrames(1);
  ASSERT_TRUE(FActive("NextButton"));
  TapObject(F("NextButton/Art"));
  // Checked before another frame runs: the button has to vanish within the tap itself, leaving
  // nothing for a second tap to hit.
  EXPECT_FALSE(FActive("NextButton"));
  h->RunFrames(1);
  EXPECT_EQ(LoadingSceneManager::nextScene, "GameScene_03");
  EXPECT_EQ(LoadingSceneManager::currentScene, "GameScene_01");
  EXPECT_NE(engine::Scenes::GetSceneByName("LoadingScene"), nullptr);
  ASSERT_TRUE(h->RunUntil(
      [] {
        auto* s = engine::Scenes::GetActiveScene();
        return s && s->name() == "GameScene_03";
      },
      5));
  // The loading scene is only a bridge: once the next game is active, both it and the game left
  // behind must be unloaded.
  EXPECT_EQ(engine::Scenes::GetSceneByName("LoadingScene"), nullptr);
  EXPECT_EQ(engine::Scenes::GetSceneByName("GameScene_01"), nullptr);
}

}  // namespace
