/*
 * Plays the first mini-game through its real scene: a tutorial second in which taps don't count,
 * the selection of five suspects, then badge, stamp and next button. The fixture opens
 * GameScene_01 and listens to ArrestManager; tests split the figures with Arrests, tap them
 * through the input path, and compare the arrest count, the notifications, the reactions and the
 * manager's phase. The count and the criminal's data are static, so a second visit in one test
 * meets whatever the first one left. A last suite repeats the opening glide at two screen shapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpringPanel.h"
#include "minigames/game01/FirstGameManager.h"
#include "minigames/game01/FirstGamePolice.h"
#include "tests/support/minigames/SceneFixture.h"

namespace {

using State = FirstGameState;

class Game01Test : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Open();
  }
  void Open() {
    h->LoadScene("GameScene_01");
    h->RunFrames(1);  // the frame scene joins and every figure has drawn its record
    manager = Find<FirstGameManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(BaseGameManager::Find(), nullptr);
    // One entry is added per notification: the size tells how often listeners were told, the value
    // whether the pick was right.
    ArrestManager::OnArrestedHandler.Add(this, &listened,
                                         [this](bool c) { listened.push_back(c); });
  }

  // The pointers belong to the scene loaded now, so fetch them again after a reload. A manager
  // without a figure is left out of both groups.
  std::vector<ArrestManager*> Arrests(bool criminal) {
    std::vector<ArrestManager*> out;
    for (auto* a : E().FindObjectsOfType<ArrestManager>())
      if (a->suspectFigure() && a->suspectFigure()->IsCriminal() == criminal) out.push_back(a);
    return out;
  }
  // Taps the figure's chest, through the input path.
  void TapFigure(ArrestManager* a) { TapObject(a->transform().Find("Upper/Body")->gameObject()); }
  void WaitForSelection() {
    // State::SelectPhase means the enum alias although the fixture also has a State function: name
    // lookup before :: skips functions, while State(...) with parentheses calls the helper.
    ASSERT_TRUE(h->RunUntil([&] { return manager->CurrentState() == State::SelectPhase; }, 3));
  }
  // Reads "None" at rest, "O" after a right pick and "X" after a wrong one.
  static std::string Reaction(ArrestManager* a) { return State(a->gameObject(), 5); }

  FirstGameManager* manager = nullptr;
  std::vector<bool> listened;
};

TEST_F(Game01Test, TheLineUpHasTwelveFiguresAndFiveWearTheCriminalsTop) {
  auto figures = E().FindObjectsOfType<Suspect>();
  ASSERT_EQ(figures.size(), 12u);
  int flagged = 0;
  for (auto* s : figures) {
    ASSERT_NE(s->data, nullptr);
    // Worked out from the records, not from the flag, so the next check really compares two
    // sources.
    const bool wears = s->data->item_unit->topNumber == CharacterManager::criminalData.topNumber;
    EXPECT_EQ(s->IsCriminal(), wears);
    flagged += wears;
    // The body slot shows the record's top.
    EXPECT_EQ(s->crBody->sprite.path,
              "Suspect/Top/body_" + std::string(s->data->item_unit->topNumber < 10 ? "0" : "") +
                  std::to_string(s->data->item_unit->topNumber));
  }
  EXPECT_EQ(flagged, 5);
}

TEST_F(Game01Test, ArrestsOpenAfterTheTutorialSecondAndTheOfficerShowsTheCriminalsTop) {
  auto right = Arrests(true);
  ASSERT_EQ(right.size(), 5u);
  // During the first second nothing counts, nobody is told, no reaction plays.
  TapFigure(right[0]);
  EXPECT_EQ(ArrestManager::arrestCount, 0);
  EXPECT_TRUE(listened.empty());
  EXPECT_FALSE(right[0]->arrestObject->activeSelf());
  EXPECT_EQ(Reaction(right[0]), "None");

  WaitForSelection();
  // Phases change on frame boundaries, hence a tolerance counted in frames, not in fixed
  // milliseconds.
  EXPECT_NEAR(Now(), 1.0, 2.5 * FrameTime());
  auto* police = Find<FirstGamePolice>();
  const int top = CharacterManager::criminalData.topNumber;
  // The index counts from 0 and the top from 1: top 7 gives index 6 but the sprite hint_07.
  EXPECT_EQ(police->hintIndex, top - 1);
  char want[32];
  std::snprintf(want, sizeof want, "Suspect/Top/hint_%02d", top);
  EXPECT_EQ(police->hintSlot->sprite.path, want);
  EXPECT_EQ(State(police->gameObject()), "Question");
}

TEST_F(Game01Test, FiveRightArrestsWinTheBadgeThenTheStampThenNext) {
  WaitForSelection();
  auto right = Arrests(true);
  double fifth = 0;
  for (auto* a : right) {
    TapFigure(a);
    // Overwritten on each pass, so it ends as the time of the last arrest, from which the badge's
    // delay is measured.
    fifth = Now();
    EXPECT_TRUE(a->arrestObject->activeSelf());
    EXPECT_EQ(Reaction(a), "O");
  }
  EXPECT_EQ(ArrestManager::arrestCount, 5);
  EXPECT_EQ(listened, std::vector<bool>(5, true));
  // The taps alone don't change the phase; the manager gets one frame to see the fifth arrest and
  // close the selection.
  h->RunFrames(1);
  EXPECT_EQ(manager->CurrentState(), State::Reward);
  EXPECT_FALSE(ArrestManager::isStartArrest);

  // Selection is over: a wrong suspect tapped now does nothing.
  auto wrong = Arrests(false);
  TapFigure(wrong[0]);
  EXPECT_EQ(listened.size(), 5u);
  EXPECT_EQ(Reaction(wrong[0]), "None");

  // Each delay is measured from the event before it: badge 1 second after the fifth arrest, stamp
  // 3 after the badge, next button 1 after the stamp, about 5 in all. Measuring in steps keeps
  // frame rounding from adding up.
  const double tolerance = 2.5 * FrameTime();
  ASSERT_TRUE(h->RunUntil([&] { return Active("Canvas/Badge"); }, 3));
  const double badge = Now();
  EXPECT_NEAR(badge - fifth, 1.0, tolerance);
  // The badge shows before the win is recorded; the entry arrives with the stamp.
  EXPECT_TRUE(BaseGameManager::array.empty());
  EXPECT_EQ(BaseGameManager::Find()->badgeSlot->sprite.path, "UI/Frame/badge_01");

  ASSERT_TRUE(h->RunUntil([&] { return !BaseGameManager::array.empty(); }, 5));
  const double stamp = Now();
  EXPECT_NEAR(stamp - badge, 3.0, tolerance);
  EXPECT_EQ(BaseGameManager::array, std::vector<int>{0});
  EXPECT_FALSE(Active("Canvas/NextButton"));

  ASSERT_TRUE(h->RunUntil([&] { return Active("Canvas/NextButton"); }, 3));
  EXPECT_NEAR(Now() - stamp, 1.0, tolerance);
  EXPECT_EQ(BaseGameManager::Find()->nextSceneName, "GameScene_02");
  EXPECT_EQ(State(Obj("Canvas/Stamps/Stamp_1")), "Stop");
}

TEST_F(Game01Test, LeavingMidSelectionAndComingBackStillLetsTheGameBeWon) {
  WaitForSelection();
  TapFigure(Arrests(true)[0]);
  ASSERT_EQ(ArrestManager::arrestCount, 1);
  // Home in the middle of the selection, then game one again.
  h->LoadScene("MainScene");
  Open();
  // The first visit's figures went with their scene, so the line-up is searched again.
  auto right = Arrests(true);
  ASSERT_EQ(right.size(), 5u);
  TapFigure(right[0]);  // the tutorial second: nothing counts, on this visit too
  // The count stood at 1 when the scene was left. Had it survived, five more arrests would give 6
  // instead of the 5 expected below.
  EXPECT_EQ(ArrestManager::arrestCount, 0);
  // The early tap must leave the figure unfinished, or it could not be one of the five counted
  // later.
  EXPECT_FALSE(right[0]->IsFinished());
  WaitForSelection();
  for (auto* a : right) TapFigure(a);
  EXPECT_EQ(ArrestManager::arrestCount, 5);
  h->RunFrames(1);
  EXPECT_EQ(manager->CurrentState(), State::Reward);
}

TEST_F(Game01Test, AWrongPickShowsTheCrossEveryTimeAndCountsNothing) {
  WaitForSelection();
  auto* wrong = Arrests(false)[0];
  auto* police = Find<FirstGamePolice>()->gameObject();
  for (int i = 0; i < 3; ++i) {
    TapFigure(wrong);
    EXPECT_EQ(Reaction(wrong), "X") << "tap " << i;
    h->RunSeconds(0.3);
  }
  EXPECT_EQ(listened, std::vector<bool>(3, false));
  EXPECT_EQ(ArrestManager::arrestCount, 0);
  EXPECT_FALSE(wrong->arrestObject->activeSelf());
  EXPECT_NE(State(police), "Thumb");
  // With the 0.3 seconds that ended the loop, 1.5 have passed since the last tap, enough for the
  // cross to be gone.
  h->RunSeconds(1.2);
  EXPECT_EQ(Reaction(wrong), "None");

  // A right one makes the officer give a thumbs-up.
  TapFigure(Arrests(true)[0]);
  EXPECT_EQ(State(police), "Thumb");
  EXPECT_EQ(listened.back(), true);
}

TEST_F(Game01Test, ASuspectAlreadyCountedIgnoresFurtherTaps) {
  WaitForSelection();
  auto* a = Arrests(true)[0];
  TapFigure(a);
  TapFigure(a);
  EXPECT_EQ(ArrestManager::arrestCount, 1);
  // The second tap is silent as well as uncounted: listeners hear of the figure once.
  EXPECT_EQ(listened.size(), 1u);
}

TEST_F(Game01Test, AnAuthoredArrestMarkerCheersOnEveryTapButNeverCounts) {
  WaitForSelection();
  auto* a = Arrests(true)[0];
  // Switches the marker on by hand, without an arrest. Unlike a counted suspect, such a figure
  // answers every tap with a cheer and a true notification, so the notifications can outnumber
  // arrestCount.
  a->arrestObject->SetActive(true);
  for (int i = 0; i < 2; ++i) {
    TapFigure(a);
    EXPECT_EQ(Reaction(a), "O");
    // Lets the first cheer end, so the second "O" must come from the second tap.
    h->RunSeconds(1.2);
  }
  EXPECT_EQ(ArrestManager::arrestCount, 0);
  EXPECT_EQ(listened, (std::vector<bool>{true, true}));
}

TEST_F(Game01Test, TappingTheOfficerShowsTheCardAgain) {
  WaitForSelection();
  // Long enough for the officer to go from "Question" to "Holding"; otherwise the tap's effect
  // could not be told from the opening card.
  h->RunSeconds(3);
  auto* police = Find<FirstGamePolice>();
  EXPECT_EQ(State(police->gameObject()), "Holding");
  TapObject(police->transform().Find("Upper/Body")->gameObject());
  EXPECT_EQ(State(police->gameObject()), "Question");
}

// The spring's target depends on the screen's aspect only.
struct Screen {
  int w, h;
  // The local x the panel must glide to on this screen.
  float x;
};
class Game01ScreenTest : public Game01Test, public ::testing::WithParamInterface<Screen> {
 protected:
  // Replaces Game01Test::SetUp instead of calling it, because the harness has to be made with the
  // screen size before the scene opens.
  void SetUp() override {
    auto config = engine::testing::Harness::DefaultConfig();
    config.device.screenWidth = GetParam().w;
    config.device.screenHeight = GetParam().h;
    Make(config);
    Open();
  }
};

TEST_P(Game01ScreenTest, TheTutorialGlidesThePanelToTheStartOfTheLineUp) {
  WaitForSelection();
  auto* content = Find<engine::ScrollRect>()->content->gameObject();
  auto* spring = content->GetComponent<engine::SpringPanel>();
  ASSERT_NE(spring, nullptr);
  EXPECT_NEAR(spring->target.x, GetParam().x, 0.1);
  EXPECT_FLOAT_EQ(spring->strength, 1);
  // The target is checked at once, the position only after the spring has had time to settle, and
  // with a wider margin, since a spring closes in gradually.
  h->RunSeconds(6);
  EXPECT_NEAR(content->transform().localPosition().x, GetParam().x, 1.0);
}

// One 16:9 and one 4:3 screen; the test names read 1280x720 and 1024x768.
INSTANTIATE_TEST_SUITE_P(Aspects, Game01ScreenTest,
                         ::testing::Values(Screen{1280, 720, 595.33f}, Screen{1024, 768, 1278.f}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
