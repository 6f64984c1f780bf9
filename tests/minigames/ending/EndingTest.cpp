/*
 * Plays the ending scene headless, from the jail shutting on the criminal to the gift box, its
 * trophy and the way back to the menu. Open loads the scene and listens for the jail's end event,
 * noting when it came; WaitForGift runs the game until the box shows, and only then can TouchGift
 * be used. Opening the box draws a trophy through TrophyManager, and the results are checked in
 * the store and on disk. The completed count and the jail's listeners are static, so the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/award/TrophyManager.h"
#include "minigames/ending/EndingGameManager.h"
#include "minigames/ending/EndingJailAnimation.h"
#include "minigames/ending/GiftBoxManager.h"
#include "tests/support/minigames/SceneFixture.h"
#include "tests/support/Traced.h"

namespace {

using engine::Prefs;
using State = EndingGameState;

class EndingTest : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    BaseGameManager::GameCompleteCount = 0;
    EndingJailAnimation::OnAnimationHandler.Clear();
  }
  void TearDown() override {
    // The listeners capture this fixture while the event is static, so they must be gone before
    // the fixture is destroyed.
    EndingJailAnimation::OnAnimationHandler.Clear();
    SceneTest::TearDown();
  }
  // May be called several times in a test, once per visit. Looking up the gift again drops the
  // pointer to the previous visit's box.
  void Open() {
    h->LoadScene("EndingScene");
    h->RunFrames(1);  // the frame joins; the criminal has its record
    manager = Find<EndingGameManager>();
    ASSERT_NE(manager, nullptr);
    gift = Find<GiftBoxManager>();  // none until the box shows
    EndingJailAnimation::OnAnimationHandler.Add(this, &jailShut, [this](std::string e) {
      // Both clocks are noted at the same moment: the scaled one stands still during a pause and
      // the unscaled one runs on, which lets the pause test compare them.
      jailShut = Now();
      jailUnscaled = engine::Time::unscaledTime();
      events.push_back(e);
    });
  }
  bool GiftShown() { return manager->giftBoxContainer && manager->giftBoxContainer->activeSelf(); }
  void WaitForGift() {
    ASSERT_TRUE(h->RunUntil([&] { return GiftShown(); }, 6));
    h->RunFrames(1);
    gift = Find<GiftBoxManager>();
    ASSERT_NE(gift, nullptr);
  }
  void TouchGift() { TapObject(gift->gameObject()); }
  static bool ButtonShown(GiftBoxManager* g) {
    return g->buttonObject && g->buttonObject->activeSelf();
  }
  // Reads the settings file through a second store, so it shows what is really saved. A missing
  // key gives "absent", which a stored 0 can't be mistaken for.
  std::string DiskValue(const std::string& key) {
    engine::SettingsStore disk;
    disk.Open((std::filesystem::path(h->dataDir()) / "settings.db").string());
    return disk.HasKey(key) ? std::to_string(disk.GetInt(key)) : "absent";
  }

  EndingGameManager* manager = nullptr;
  GiftBoxManager* gift = nullptr;
  // Negative means that the jail has not shut yet; tests wait for a value of zero or more.
  double jailShut = -1, jailUnscaled = -1;
  std::vector<std::string> events;
};

struct LegCase {
  CHARACTER_LEG_TYPE leg;
  float y;
};
class EndingLegTest : public EndingTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(EndingLegTest, TheCriminalStandsAtTheHeightOfItsLegs) {
  EXPECT_FLOAT_EQ(EndingGameManager::FigureHeight(GetParam().leg), GetParam().y);
  ASSERT_NE(CharacterManager::Instance(), nullptr);
  // New line-ups until the criminal has the legs of this case.
  for (int i = 0; i < 100 && CharacterManager::criminalData.legType != GetParam().leg; ++i)
    CharacterManager::Instance()->CreateCharacter(true);
  // The line-ups are random, so the loop may run out after 100 tries; this stops the test instead
  // of measuring the wrong legs.
  ASSERT_EQ(CharacterManager::criminalData.legType, GetParam().leg);
  // Opened only after the criminal is settled, since the figure's height follows the legs in that
  // record.
  Open();
  ASSERT_EQ(manager->suspects.size(), 1u);
  Suspect* figure = manager->suspects[0].get();
  ASSERT_NE(figure, nullptr);
  const engine::Vec3 p = figure->transform().localPosition();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, GetParam().y);
  EXPECT_FLOAT_EQ(p.z, 0);
  EXPECT_TRUE(figure->IsCriminal());
  EXPECT_EQ(State(figure->gameObject(), 5), "Ending");
}
INSTANTIATE_TEST_SUITE_P(Legs, EndingLegTest,
                         ::testing::Values(LegCase{CHARACTER_LEG_TYPE::LONG, 1.0f},
                                           LegCase{CHARACTER_LEG_TYPE::MID, 0.0f},
                                           LegCase{CHARACTER_LEG_TYPE::SHORT, -1.4f}),
                         [](const auto& info) { return ToString(info.param.leg); });

TEST_F(EndingTest, ThreePlayThroughsLeaveThreeCompletedInTheStoreOnDisk) {
  for (int visit = 1; visit <= 3; ++visit) {
    Open();
    // The static count and the stored one must rise together, 1, 2, 3, as the scene is loaded
    // again within the same run.
    EXPECT_EQ(BaseGameManager::GameCompleteCount, visit);
    EXPECT_EQ(Prefs::GetInt("game_complete_count"), visit);
    EXPECT_EQ(DiskValue("game_complete_count"), std::to_string(visit)) << "saved at once";
    h->RunSeconds(0.5);
    EXPECT_EQ(Prefs::GetInt("game_complete_count"), visit) << "once per visit, not per frame";
  }
}

TEST_F(EndingTest, TheJailShutsThenSparklesThenTheGiftBoxTwoSecondsLater) {
  test_support::TraceCapture trace;
  Open();
  auto* sparkles = manager->particle.get();
  ASSERT_NE(sparkles, nullptr);
  EXPECT_TRUE(sparkles->isStopped());
  EXPECT_FALSE(GiftShown());
  // Before "::" the compiler looks only for types and namespaces, so this is the alias for the
  // game state; a call such as State(object) still finds the fixture's helper.
  EXPECT_EQ(manager->CurrentState(), State::IntroPhase);
  WaitForGift();
  ASSERT_EQ(events, std::vector<std::string>{"End"});
  EXPECT_GT(jailShut, 0.5);
  EXPECT_TRUE(sparkles->isPlaying());
  EXPECT_EQ(manager->CurrentState(), State::ShowGiftBox);
  // The box is noticed only at a frame's end and WaitForGift runs one frame more, hence a margin
  // of three frames.
  EXPECT_NEAR(Now() - jailShut, 2.0, 3 * FrameTime());
  auto sounds = trace.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "jail"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "gift_appear"), 1);
  EXPECT_FALSE(ButtonShown(gift)) << "the way on shows only after the gift is opened";
}

TEST_F(EndingTest, TimeSpentPausedDoesNotCountTowardsTheGiftBox) {
  Open();
  ASSERT_TRUE(h->RunUntil([&] { return jailShut >= 0; }, 4));
  h->RunSeconds(0.5);
  TapObject(Obj("Canvas/PauseButton"));
  h->RunFrames(1);
  ASSERT_TRUE(BaseGameManager::isGamePaused);
  h->RunSeconds(3);
  EXPECT_FALSE(GiftShown());
  TapObject(Obj("Canvas/PauseButton"));
  WaitForGift();
  // Half a second before the pause, 3 seconds in it and the remaining 1.5 after it make 5 seconds
  // of real time, but only 2 of game time. The margin covers the frames spent on the taps.
  EXPECT_NEAR(engine::Time::unscaledTime() - jailUnscaled, 5.0, 0.15);
  EXPECT_NEAR(Now() - jailShut, 2.0, 0.15);
}

TEST_F(EndingTest, TheFirstTouchGivesOneTrophyAndShowsItLaterTouchesGiveNone) {
  test_support::TraceCapture trace;
  Open();
  WaitForGift();
  EXPECT_FALSE(GiftBoxManager::isGetGiftBox);
  TouchGift();
  EXPECT_TRUE(GiftBoxManager::isGetGiftBox);
  auto* trophies = TrophyManager::Instance();
  const std::vector<int> owned = trophies->GetTrophyNumberArray();
  ASSERT_EQ(owned.size(), 1u);
  const int n = owned[0];
  EXPECT_EQ(Prefs::GetInt("Trophy_Recently"), n);
  EXPECT_EQ(DiskValue(TrophyManager::GetKeyString(n)), "1");
  char want[40];
  // The number is padded to two digits, so trophy 9 looks for "trophy_09".
  std::snprintf(want, sizeof want, "Award/Trophy/trophy_%02d", n);
  EXPECT_EQ(gift->spriteRenderer->sprite.path, want);
  EXPECT_TRUE(ButtonShown(gift));
  EXPECT_EQ(State(gift->gameObject()), "Open");
  h->RunSeconds(1.5);
  EXPECT_EQ(State(gift->gameObject()), "Opened");
  EXPECT_TRUE(gift->spriteRenderer->gameObject()->activeInHierarchy()) << "the trophy is shown";

  // Further touches must change nothing: the owned list, the latest number and the picture stay,
  // and the opening sound is counted once in total.
  TouchGift();
  TouchGift();
  EXPECT_EQ(trophies->GetTrophyNumberArray(), owned);
  EXPECT_EQ(trophies->recentlyAcquiredNumber(), n);
  EXPECT_EQ(gift->spriteRenderer->sprite.path, want);
  auto sounds = trace.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "gift_open"), 1);
  EXPECT_TRUE(ButtonShown(gift));
}

TEST_F(EndingTest, EachVisitGivesItsOwnTrophyAndTheButtonGoesOnToTheMenu) {
  Open();
  WaitForGift();
  TouchGift();
  ASSERT_TRUE(ButtonShown(gift));
  h->RunSeconds(0.6);  // the button has bounced in
  TapObject(Obj("Canvas/GiftButton/Art"));
  h->RunFrames(1);
  EXPECT_NE(engine::Scenes::GetSceneByName("LoadingScene"), nullptr) << "through the loading scene";
  ASSERT_TRUE(
      h->RunUntil([] { return engine::Scenes::GetActiveScene()->name() == "MainScene"; }, 10));

  Open();  // the next play-through's ending
  WaitForGift();
  EXPECT_FALSE(GiftBoxManager::isGetGiftBox) << "reset when the new box starts";
  TouchGift();
  // Two entries show that the second draw passed over the trophy from the first visit, since a
  // repeat would leave the list at one.
  EXPECT_EQ(TrophyManager::Instance()->GetTrophyNumberArray().size(), 2u);
}

TEST_F(EndingTest, AJailEndWithNobodyListeningDoesNothing) {
  EndingJailAnimation::OnAnimationHandler.Clear();
  auto* obj = engine::GameObject::Create("LoneJail");
  auto* jail = obj->AddComponent<EndingJailAnimation>();
  jail->OnAnimation_End();
  std::vector<std::string> heard;
  EndingJailAnimation::OnAnimationHandler.Add(this, &heard,
                                              [&](std::string e) { heard.push_back(e); });
  // The same call is now heard, and heard once, which shows that the first one was silent for want
  // of a listener and was not kept for later.
  jail->OnAnimation_End();
  EXPECT_EQ(heard, std::vector<std::string>{"End"});
}

}  // namespace
