/*
 * Plays the fourth mini-game in GameScene_04 with simulated touches: find the spot, brush the
 * fingerprint clear, watch the scan, then arrest the suspect whose print matches. Helpers carry a
 * test to the phase it needs by playing through the earlier ones, since the scene moves on by its
 * own rules. Two static handlers report the found spot and the brushing stages; the fixture
 * listens to both and keeps counts and times, which tests compare with the manager's phase, the
 * glass's clock and the sprites on show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/game04/BrushDragDropItem.h"
#include "minigames/game04/FingerPrintEvidence.h"
#include "minigames/game04/FourthGameManager.h"
#include "minigames/game04/MagnifyingGlass.h"
#include "minigames/game04/UIDragDropDerivedItem.h"
#include "tests/support/minigames/SceneFixture.h"
#include "tests/support/Traced.h"

namespace {

using Phase = FourthGameState;
using engine::Vec2;

class Game04Test : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Both handlers are static and outlive a scene. They are emptied before the load, because
    // clearing afterwards would also drop whatever the new scene registers.
    FingerPrintEvidence::OnEventHandler.Clear();
    MagnifyingGlass::OnFoundHandler.Clear();
    h->LoadScene("GameScene_04");
    h->RunFrames(1);
    manager = Find<FourthGameManager>();
    ASSERT_NE(manager, nullptr);
    FingerPrintEvidence::OnEventHandler.Add(this, &events, [this] { ++events; });
    MagnifyingGlass::OnFoundHandler.Add(this, &found, [this](int c, int t) {
      // Keeps the time of the first report in which the stage equals the total; foundAt below zero
      // means none has come yet, so a later equal report cannot move the time.
      if (c == t && foundAt < 0) foundAt = Now();
      found.emplace_back(c, t);
    });
  }
  void TearDown() override {
    // The listeners capture this fixture, which is destroyed after the test, so they must not stay
    // in the static handlers.
    FingerPrintEvidence::OnEventHandler.Clear();
    MagnifyingGlass::OnFoundHandler.Clear();
    SceneTest::TearDown();
  }

  bool RunUntilState(Phase s, double seconds = 5) {
    return h->RunUntil([&] { return manager->CurrentState() == s; }, seconds);
  }
  engine::GameObject* Spot() { return Find<FingerPrintEvidence>()->gameObject(); }
  FourthGamePolice* Officer() { return manager->police.get(); }
  engine::GameObject* Chest() { return Officer()->transform().Find("Upper/Body")->gameObject(); }
  MagnifyingGlass* Glass() { return E().FindObjectOfType<MagnifyingGlass>(); }
  BrushDragDropItem* Brush() { return E().FindObjectOfType<BrushDragDropItem>(); }
  engine::Animator* BrushAnimator() { return Brush()->GetComponent<engine::Animator>(); }
  std::string PrintSprite() { return Glass()->fingerPrintSlot->sprite.path; }
  // Builds the expected path from the criminal's print number and the stage: print 3 at stage 2
  // gives Game04/print_03_2.
  std::string StageSprite(int stage) {
    char s[48];
    std::snprintf(s, sizeof s, "Game04/print_%02d_%d",
                  CharacterManager::criminalData.fingerPrintNumber, stage);
    return s;
  }

  // Presses at `from` and moves the finger in `steps` frames to `to`; stays pressed.
  void PressAndMove(Vec2 from, Vec2 to, int steps = 12, int finger = 0) {
    engine::Input::QueueTouch(finger, engine::PointerEventRecord::Type::Down, from);
    h->RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
      // Each frame covers an equal share of the way: with 12 steps, step 6 is at k = 0.5 and step
      // 12 at k = 1, so the last move reaches `to`.
      const float k = static_cast<float>(i) / static_cast<float>(steps);
      engine::Input::QueueTouch(finger, engine::PointerEventRecord::Type::Move,
                                {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
      h->RunFrames(1);
    }
  }
  void Lift(Vec2 at, int finger = 0) {
    engine::Input::QueueTouch(finger, engine::PointerEventRecord::Type::Up, at);
    h->RunFrames(1);
  }
  // One stroke: the brush is carried onto the glass and rubbed there until the brushing clock
  // has gained `seconds` (counted from the strokes' planned total, so strokes do not drift),
  // then let go (it flies back to its place).
  void Stroke(double seconds) {
    const Vec2 from = ScreenPoint(Brush()->transform().Find("Art")->gameObject());
    const Vec2 centre = ScreenPoint(Glass()->gameObject());
    planned += seconds;
    // The goal is the planned total, not the present clock plus `seconds`. If a first half-second
    // stroke ends at 0.51, the second aims at 1.0 and adds 0.49. The 1e-3 keeps a stroke from
    // being finished before it starts when the clock is already past the plan.
    const double until = std::max<double>(planned, Glass()->timer + 1e-3);
    PressAndMove(from, centre);
    float wiggle = 8;
    ASSERT_TRUE(h->RunUntil(
        [&] {
          // The condition also does the rubbing: each time it is asked, it queues a move to the
          // other side of the centre, 8 either way, so the finger keeps moving while the clock is
          // awaited.
          wiggle = -wiggle;
          engine::Input::QueueTouch(0, engine::PointerEventRecord::Type::Move,
                                    {centre.x + wiggle, centre.y});
          return Glass()->timer >= until;
        },
        seconds + 2));
    Lift(centre);
    h->RunFrames(2);
  }
  void ReachTheClueByTap() {
    ASSERT_TRUE(RunUntilState(Phase::SearchPhase));
    TapObject(Spot());
    ASSERT_TRUE(RunUntilState(Phase::BrushPhase, 1));
    h->RunFrames(2);
  }
  void BrushUntilFound() {
    // Six strokes of half a second make the three seconds at which the print is clear; the limit
    // of eight leaves two spare and ends the loop if the clock does not advance.
    for (int i = 0; i < 8 && !manager->isFound && Glass()->timer < 3; ++i) Stroke(0.5);
  }

  FourthGameManager* manager = nullptr;
  double planned = 0;
  double foundAt = -1;
  int events = 0;
  std::vector<std::pair<int, int>> found;
};

TEST_F(Game04Test, TheMagnifierIsPulledOutOfTheOfficersHandOntoTheSpot) {
  ASSERT_TRUE(RunUntilState(Phase::SearchPhase));
  EXPECT_TRUE(Active("Canvas/SearchPanel/ArrowGuide"));
  EXPECT_FALSE(Active("Canvas/ScanPanel"));
  EXPECT_EQ(State(Officer()->gameObject()), "Q");

  // The copy starts where the template lies and moves with the finger.
  engine::GameObject* templ = Officer()->magnifier()->cloneTemplate.get();
  ASSERT_NE(templ, nullptr);
  const Vec2 from = ScreenPoint(Chest());
  const Vec2 lens = ScreenPoint(templ), spot = ScreenPoint(Spot());
  // The copy keeps its distance from the finger, so the finger must travel the way from lens to
  // spot, not to the spot itself. With the press at (400, 300), the lens at (450, 350) and the
  // spot at (250, 150), the finger ends at (200, 100) and is halfway at (300, 200).
  const Vec2 halfway{from.x + (spot.x - lens.x) / 2, from.y + (spot.y - lens.y) / 2};
  PressAndMove(from, halfway);

  engine::GameObject* clone = UIDragDropDerivedItem::clone.get();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "game04_mag_anim");
  auto* item = clone->GetComponent<UIDragDropDerivedItem>();
  EXPECT_TRUE(item->isDragging());
  EXPECT_TRUE(item->isClone());
  EXPECT_TRUE(clone->GetComponent<engine::BoxCollider2D>()->enabled())
      << "it keeps meeting triggers";
  // The officer let go of it, and cannot be picked up again.
  EXPECT_EQ(State(Officer()->gameObject()), "Idle");
  EXPECT_FALSE(Officer()->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_EQ(events, 0);

  const Vec2 to{from.x + spot.x - lens.x, from.y + spot.y - lens.y};
  // The colliders can meet before the last step, so the loop stops once the phase has changed.
  for (int i = 1; i <= 10 && manager->CurrentState() == Phase::SearchPhase; ++i) {
    engine::Input::QueueTouch(
        0, engine::PointerEventRecord::Type::Move,
        {halfway.x + (to.x - halfway.x) * i / 10.f, halfway.y + (to.y - halfway.y) * i / 10.f});
    h->RunFrames(1);
  }
  h->RunFrames(2);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(manager->CurrentState(), Phase::BrushPhase);
  EXPECT_FALSE(Active("Canvas/SearchPanel/ArrowGuide"));
  EXPECT_TRUE(Active("Canvas/BrushPanel"));
  EXPECT_FALSE(UIDragDropDerivedItem::clone && UIDragDropDerivedItem::clone->activeInHierarchy());
  Lift(to);
  EXPECT_EQ(events, 1) << "the lifted finger adds nothing";
  EXPECT_EQ(PrintSprite(), StageSprite(1));
}

TEST_F(Game04Test, OneTapOnTheSpotIsEnoughEvenDuringTheIntroAndOnlyTheFirstCounts) {
  test_support::TraceCapture trace;
  h->RunSeconds(0.3);
  TapObject(Spot());
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(FingerPrintEvidence::isFirstClick);
  EXPECT_EQ(trace.Sounds("spot"), 1);
  // The tap fell within the one-second intro. It is kept until the intro ends, when the search
  // finds it already made and gives way to brushing.
  ASSERT_TRUE(RunUntilState(Phase::BrushPhase, 2));
  EXPECT_NEAR(Now(), 1.0, 3 * FrameTime()) << "the search moves on in its first frame";
  h->RunFrames(1);
  EXPECT_EQ(State(Officer()->gameObject()), "Idle") << "no magnifier offered behind the close-up";
  EXPECT_FALSE(Officer()->GetComponent<engine::BoxCollider2D>()->enabled());

  TapObject(Spot());
  // A magnifier arriving late changes nothing either.
  engine::GameObject* late = E().CreateObject("game04_mag_anim", nullptr);
  auto& box = *late->AddComponent<engine::BoxCollider2D>();
  Find<FingerPrintEvidence>()->OnTriggerEnter2D(box);
  h->RunFrames(3);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(trace.Sounds("spot"), 1);
  EXPECT_EQ(manager->CurrentState(), Phase::BrushPhase);
}

TEST_F(Game04Test, ATapOnTheOfficerPutsTheMagnifierAwayButTheSpotStillWorks) {
  ASSERT_TRUE(RunUntilState(Phase::SearchPhase));
  TapObject(Chest());
  EXPECT_EQ(State(Officer()->gameObject()), "Idle");
  EXPECT_FALSE(Officer()->GetComponent<engine::BoxCollider2D>()->enabled());
  const Vec2 from = ScreenPoint(Chest());
  // The same drag that would pull out the magnifier before the tap now starts from an officer
  // whose collider is off, so no copy appears and passing over the spot counts nothing.
  PressAndMove(from, ScreenPoint(Spot()));
  EXPECT_EQ(UIDragDropDerivedItem::clone.get(), nullptr) << "no magnifier to take any more";
  Lift(ScreenPoint(Spot()));
  EXPECT_EQ(events, 0);
  TapObject(Spot());
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(RunUntilState(Phase::BrushPhase, 1));
}

TEST_F(Game04Test, BrushingInHalfSecondStrokesClearsThePrintAtOneTwoAndThreeSeconds) {
  test_support::TraceCapture trace;
  ReachTheClueByTap();
  EXPECT_EQ(PrintSprite(), StageSprite(1));
  // stroke number -> the stage showing after it (0.5 s of brushing each)
  const std::vector<std::pair<int, int>> stages{{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}};
  // The picture turns at 1, 2 and 3 seconds, so strokes 2, 4 and 6 change it and the odd ones
  // leave it: stroke 3 ends at 1.5 seconds and still shows stage 2.
  for (const auto& [stroke, stage] : stages) {
    Stroke(0.5);
    // A stroke ends on the first frame at or past its goal, so the clock may run over by about a
    // frame; 1.5 / 60 allows one and a half frames at 60 a second.
    EXPECT_NEAR(Glass()->timer, 0.5 * stroke, 1.5 / 60) << "stroke " << stroke;
    EXPECT_EQ(PrintSprite(), StageSprite(stage)) << "stroke " << stroke;
    // Between strokes the dust settles and the clock stands.
    EXPECT_FALSE(Glass()->dustObject->activeSelf());
    const float before = Glass()->timer;
    if (stroke < 6) h->RunSeconds(0.4);
    EXPECT_FLOAT_EQ(Glass()->timer, before);
  }
  ASSERT_FALSE(found.empty());
  // Stage 1 shows from the start and is not reported, so the first report is 2 of 4.
  EXPECT_EQ(found.front(), std::make_pair(2, 4));
  EXPECT_EQ(found.back(), std::make_pair(4, 4));
  for (const auto& f : found) EXPECT_EQ(f.second, MagnifyingGlass::foundTotal);

  // The last stage is the find: the star, its sound, and the scan two seconds later.
  EXPECT_TRUE(Active("Canvas/BrushPanel/Star"));
  EXPECT_EQ(trace.Sounds("found"), 1);
  ASSERT_TRUE(RunUntilState(Phase::ScanPhase, 3));
  EXPECT_NEAR(Now() - foundAt, 2.0, 3 * FrameTime());
  EXPECT_FALSE(Active("Canvas/BrushPanel"));
  EXPECT_FALSE(Active("Canvas/SearchPanel"));
  EXPECT_TRUE(Active("Canvas/ScanPanel"));
}

TEST_F(Game04Test, BrushingPastTheLastStageShowsNothingMore) {
  ReachTheClueByTap();
  // Clock and plan are moved together. With `planned` left at 0 the stroke would aim at 3.901 and
  // stop almost at once; at 3.9 it aims at 4.4 and crosses 4 seconds.
  Glass()->timer = 3.9f;
  planned = 3.9;
  Stroke(0.5);
  EXPECT_EQ(PrintSprite(), StageSprite(4));
  const size_t told = found.size();
  Stroke(0.5);
  EXPECT_EQ(found.size(), told) << "from 4 x the stage time on nothing is told";
}

TEST_F(Game04Test, NoTimeIsAddedOutsideTheGlassOrWithoutHolding) {
  ReachTheClueByTap();
  // Held at its place beside the glass.
  const Vec2 rest = ScreenPoint(Brush()->transform().Find("Art")->gameObject());
  engine::Input::QueueTouch(0, engine::PointerEventRecord::Type::Down, rest);
  h->RunSeconds(1);
  EXPECT_TRUE(BrushAnimator()->enabled());
  EXPECT_FALSE(Glass()->isEnterBrush);
  EXPECT_FLOAT_EQ(Glass()->timer, 0);
  Lift(rest);
  EXPECT_FALSE(BrushAnimator()->enabled());

  // Lying on the glass, not held.
  Brush()->transform().SetPosition(Glass()->transform().position());
  // Contact is now present without a press; the clock needs both, so it must stay at zero.
  h->RunSeconds(1);
  EXPECT_TRUE(Glass()->isEnterBrush);
  EXPECT_FLOAT_EQ(Glass()->timer, 0);
  EXPECT_FALSE(Glass()->dustObject->activeSelf());
}

TEST_F(Game04Test, ASecondFingerOnTheBrushNeitherStopsNorDoublesTheBrushing) {
  ReachTheClueByTap();
  const Vec2 from = ScreenPoint(Brush()->transform().Find("Art")->gameObject());
  const Vec2 centre = ScreenPoint(Glass()->gameObject());
  PressAndMove(from, centre);
  h->RunFrames(3);
  ASSERT_TRUE(Glass()->dustObject->activeSelf());
  const float t0 = Glass()->timer;
  const Vec2 brushNow = ScreenPoint(Brush()->transform().Find("Art")->gameObject());
  // The second finger's press takes one frame and its lift another; with the 58 that follow, 60
  // frames pass, one second in all. A doubled count would show about two seconds, a lost hold
  // about none.
  engine::Input::QueueTouch(1, engine::PointerEventRecord::Type::Down, brushNow);
  h->RunFrames(1);
  Lift(brushNow, 1);
  h->RunFrames(58);
  EXPECT_TRUE(BrushAnimator()->enabled());
  EXPECT_TRUE(Brush()->isDragging());
  EXPECT_NEAR(Glass()->timer - t0, 1.0, 1.5 / 60) << "one second of holding is one second";
  Lift(centre);
  EXPECT_FALSE(BrushAnimator()->enabled());
}

TEST_F(Game04Test, APauseInTheMiddleOfBrushingStopsTheClock) {
  ReachTheClueByTap();
  const Vec2 from = ScreenPoint(Brush()->transform().Find("Art")->gameObject());
  const Vec2 centre = ScreenPoint(Glass()->gameObject());
  PressAndMove(from, centre);
  h->RunFrames(10);
  BaseGameManager::IsGamePaused = true;
  // One frame lets the pause take hold before the clock is read, so the equality below can be
  // exact.
  h->RunFrames(1);
  const float paused = Glass()->timer;
  h->RunSeconds(2);
  EXPECT_FLOAT_EQ(Glass()->timer, paused);
  BaseGameManager::IsGamePaused = false;
  h->RunFrames(30);
  EXPECT_GT(Glass()->timer, paused + 0.4f);
  Lift(centre);
}

TEST_F(Game04Test, TheScanShowsBothSuspectsFingersAndPrintsAndTakesOneTwoFiveSeconds) {
  test_support::TraceCapture trace;
  ReachTheClueByTap();
  BrushUntilFound();
  ASSERT_TRUE(RunUntilState(Phase::ScanPhase, 3));
  const double scan = Now();
  auto figures = E().FindObjectsOfType<Suspect>();
  ASSERT_EQ(figures.size(), 2u);
  int criminals = 0;
  for (auto* s : figures) {
    ASSERT_NE(s->data, nullptr);
    const bool matches = s->data->item_character->fingerPrintNumber ==
                         CharacterManager::criminalData.fingerPrintNumber;
    EXPECT_EQ(s->IsCriminal(), matches);
    criminals += s->IsCriminal();
  }
  EXPECT_EQ(criminals, 1);

  auto& cards = manager->fingerPrints;
  ASSERT_EQ(cards.size(), 2u);
  // The times are totals from the start of the scan: fingers after 1 second, the scanner 2 later
  // at 3, and the choice of suspect 5 later at 8.
  ASSERT_TRUE(h->RunUntil([&] { return State(cards[0]->gameObject()) == "Finger"; }, 2));
  EXPECT_NEAR(Now() - scan, 1.0, 3 * FrameTime());
  for (auto& card : cards) {
    const auto& rec = *card->suspect->data;
    char finger[40], print[40];
    std::snprintf(finger, sizeof finger, "Game04/finger_%02d", rec.item_unit->skinNumber);
    std::snprintf(print, sizeof print, "Game04/print_%02d", rec.item_character->fingerPrintNumber);
    EXPECT_EQ(card->fingerSlot->sprite.path, finger);
    EXPECT_EQ(card->fingerPrintSlot->sprite.path, print);
  }
  auto* monitor = manager->fingerPrintMonitor.get();
  char shown[40];
  std::snprintf(shown, sizeof shown, "Game04/screen_print_%02d",
                CharacterManager::criminalData.fingerPrintNumber);
  EXPECT_EQ(monitor->fingerPrintSlot->sprite.path, shown);
  ASSERT_TRUE(h->RunUntil([&] { return State(monitor->gameObject()) == "Scan"; }, 3));
  EXPECT_NEAR(Now() - scan, 3.0, 3 * FrameTime());
  EXPECT_EQ(trace.Sounds("scan"), 1);
  // Nobody can be arrested while the scanner works.
  EXPECT_FALSE(ArrestManager::isStartArrest);
  ASSERT_TRUE(RunUntilState(Phase::SelectPhase, 6));
  EXPECT_NEAR(Now() - scan, 8.0, 3 * FrameTime());
  EXPECT_TRUE(ArrestManager::isStartArrest);
}

TEST_F(Game04Test, TheMonitorCrossesTheWrongSuspectAndRingsTheMatchThenBadgeStampAndNext) {
  ReachTheClueByTap();
  BrushUntilFound();
  ASSERT_TRUE(RunUntilState(Phase::SelectPhase, 12));
  Suspect* right = nullptr;
  Suspect* wrong = nullptr;
  // The conditional yields one of the two pointers as an assignable target, so each figure lands
  // in its slot; the assertion after it fails if either kind is absent.
  for (auto* s : E().FindObjectsOfType<Suspect>()) (s->IsCriminal() ? right : wrong) = s;
  ASSERT_TRUE(right && wrong);
  auto* monitor = manager->fingerPrintMonitor->gameObject();

  TapObject(wrong->transform().Find("Upper/Body")->gameObject());
  EXPECT_EQ(State(monitor), "X");
  EXPECT_EQ(ArrestManager::arrestCount, 0);
  h->RunSeconds(1.2);
  EXPECT_EQ(State(monitor), "Idle");
  EXPECT_EQ(manager->CurrentState(), Phase::SelectPhase);

  TapObject(right->transform().Find("Upper/Body")->gameObject());
  EXPECT_EQ(State(monitor), "O");
  const double win = Now();
  h->RunFrames(1);
  EXPECT_EQ(manager->CurrentState(), Phase::Reward);
  EXPECT_FALSE(ArrestManager::isStartArrest);

  const double tolerance = 3 * FrameTime();
  ASSERT_TRUE(h->RunUntil([&] { return Active("Canvas/Badge"); }, 3));
  EXPECT_NEAR(Now() - win, 1.0, tolerance);
  EXPECT_EQ(BaseGameManager::Find()->badgeSlot->sprite.path, "UI/Frame/badge_04");
  // The stamp is recorded by adding this game's zero-based number, so a list that is no longer
  // empty marks its moment, 4 seconds after the arrest.
  ASSERT_TRUE(h->RunUntil([&] { return !BaseGameManager::array.empty(); }, 5));
  EXPECT_NEAR(Now() - win, 4.0, tolerance);
  EXPECT_EQ(BaseGameManager::array, std::vector<int>{3});
  ASSERT_TRUE(h->RunUntil([&] { return Active("Canvas/NextButton"); }, 3));
  EXPECT_NEAR(Now() - win, 5.0, tolerance);
  EXPECT_EQ(BaseGameManager::Find()->nextSceneName, "GameScene_05");
  EXPECT_EQ(State(monitor), "Matched");
}

// The back key at any moment of the game leads to the menu without a fault.
class Game04BackTest : public Game04Test, public ::testing::WithParamInterface<Phase> {};

TEST_P(Game04BackTest, TheBackKeyLeavesCleanly) {
  // Cleared after the scene has loaded, so the check at the end covers play and leaving, not
  // loading.
  engine::Log::ClearEntries();
  const Phase at = GetParam();
  if (at != Phase::IntroPhase) ReachTheClueByTap();
  if (at == Phase::BrushPhase) {
    // In the middle of a stroke, brush in hand.
    const Vec2 from = ScreenPoint(Brush()->transform().Find("Art")->gameObject());
    // The finger stays down, so the scene is left with a drag under way.
    PressAndMove(from, ScreenPoint(Glass()->gameObject()));
  }
  // Relies on the enum's order: ScanPhase and SelectPhase take this path, while the two earlier
  // phases skip it.
  if (at >= Phase::ScanPhase) {
    BrushUntilFound();
    ASSERT_TRUE(RunUntilState(at, 12));
  }
  ASSERT_TRUE(BackToTheMenu());
  h->RunFrames(10);
  EXPECT_FALSE(engine::Log::Contains("[Exception]"));
  EXPECT_EQ(E().FindObjectOfType<FourthGameManager>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Phases, Game04BackTest,
                         ::testing::Values(Phase::IntroPhase, Phase::BrushPhase, Phase::ScanPhase,
                                           Phase::SelectPhase),
                         [](const auto& info) { return engine::EnumToString(info.param); });

}  // namespace
