/*
 * Plays the second mini-game through its real scene: five mug shots are dragged onto wall slots,
 * the officer comes, a line slides to the criminal's height, and three arrests win. Place and
 * PlaceAll drive the drag phase with pointer input; after the fifth placement the manager moves
 * itself through ShowPolice, ShowLine, SelectPhase and Reward, and the tests wait for those
 * phases. Other tests cover drops that must be refused, a second finger, the line's stop for each
 * leg type and a manager with no objects assigned. Drop handlers, arrest data and the log are
 * static, so the fixtures clear handlers and log entries around a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/DragDropContainer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenPosition.h"
#include "minigames/game02/MugShotDragDropItem.h"
#include "minigames/game02/SecondGameManager.h"
#include "minigames/game02/SecondGamePolice.h"
#include "minigames/game02/UIDraggingAnimation.h"
#include "minigames/game02/WallHeights.h"
#include "tests/support/minigames/SceneFixture.h"

namespace {

using State = SecondGameState;

// Looks for part of a message in the entries kept so far, so clear the log first or an earlier
// message can satisfy the check.
bool Logged(const std::string& part) {
  for (const auto& e : engine::Log::Entries())
    if (e.text.find(part) != std::string::npos) return true;
  return false;
}

class Game02Test : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The handler list is static and outlives scenes. It is emptied before the scene loads, so
    // that the new manager's subscription is kept, and again in TearDown, so that nothing stays
    // for the next test.
    MugShotDragDropItem::OnDragDropItem.Clear();
    engine::Log::ClearEntries();
    h->LoadScene("GameScene_02");
    h->RunFrames(1);
    manager = Find<SecondGameManager>();
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override {
    MugShotDragDropItem::OnDragDropItem.Clear();
    SceneTest::TearDown();
  }

  // Looked up afresh on each call: a card that has been placed is destroyed, and from the next
  // frame on this gives null.
  engine::GameObject* Card(int n) { return Obj("Canvas/Tray/MugShot_" + std::to_string(n)); }
  engine::GameObject* Slot(int n) { return Obj("Canvas/Wall/Slot_" + std::to_string(n)); }
  // Carries a card with the mouse to a point on the screen and lets go there.
  void DragCardTo(engine::GameObject* card, engine::Vec2 to) {
    ASSERT_NE(card, nullptr);
    h->Drag(ScreenPoint(card), to, 10);
  }
  void Place(int card, int slot) { DragCardTo(Card(card), ScreenPoint(Slot(slot))); }
  // Puts card i on slot i and returns once the drag phase is over, so a test that calls it starts
  // at the officer's entrance.
  void PlaceAll() {
    for (int i = 1; i <= 5; ++i) Place(i, i);
    ASSERT_TRUE(h->RunUntil([&] { return manager->CurrentState() == State::ShowPolice; }, 1));
  }
  // Null when the slot doesn't exist or holds no figure.
  Suspect* Placed(int slot) {
    auto* s = Slot(slot);
    return s ? s->GetComponentInChildren<Suspect>() : nullptr;
  }
  std::vector<ArrestManager*> Arrests(bool criminal) {
    std::vector<ArrestManager*> out;
    for (auto* a : E().FindObjectsOfType<ArrestManager>())
      if (a->suspectFigure()->IsCriminal() == criminal) out.push_back(a);
    return out;
  }
  void TapFigure(ArrestManager* a) { TapObject(a->transform().Find("Upper/Body")->gameObject()); }

  SecondGameManager* manager = nullptr;
};

TEST_F(Game02Test, TheFiveMugShotsAreTheFiveInTheCriminalsTopAndThreeAreOfHisHeight) {
  std::vector<std::shared_ptr<PackageData>> seen;
  int flagged = 0;
  for (int i = 1; i <= 5; ++i) {
    auto* s = Card(i)->GetComponent<MugShotDragDropItem>()->suspectFigure();
    ASSERT_NE(s->data, nullptr);
    EXPECT_EQ(s->data->item_unit->topNumber, CharacterManager::criminalData.topNumber);
    // All five share the criminal's top, so here only the leg type decides.
    EXPECT_EQ(s->IsCriminal(),
              s->data->item_unit->legType == CharacterManager::criminalData.legType);
    flagged += s->IsCriminal();
    // Compares the shared pointers: no two cards may hold the same record, even if two records
    // looked alike.
    for (auto& d : seen) EXPECT_NE(d, s->data);
    seen.push_back(s->data);
  }
  EXPECT_EQ(flagged, 3);
  EXPECT_EQ(manager->CurrentState(), State::DragAndDrop);
  EXPECT_FALSE(Active("Canvas/PoliceSpot/Police"));
  EXPECT_FALSE(Active("Canvas/Wall/HeightLine"));
}

TEST_F(Game02Test, TheHintShowsAfterThreeSecondsWithNothingPlacedAndGoesWithTheFirstPlacement) {
  EXPECT_FALSE(Active("Canvas/DragHint"));
  ASSERT_TRUE(h->RunUntil([&] { return Active("Canvas/DragHint"); }, 5));
  // Three frames of slack, since the hint can appear only on a frame boundary.
  EXPECT_NEAR(Now(), 3.0, 3 * FrameTime());
  EXPECT_EQ(State(Obj("Canvas/DragHint")), "Dragging");
  // Still false while the hint is on screen, so the flag can't be used to ask whether the hint is
  // visible.
  EXPECT_FALSE(manager->isTutorialShown);
  Place(1, 1);
  h->RunFrames(1);
  EXPECT_FALSE(Active("Canvas/DragHint"));
}

TEST_F(Game02Test, APlacementWithinThreeSecondsMeansTheHintNeverShows) {
  h->RunSeconds(1);
  Place(2, 4);
  EXPECT_EQ(manager->mugShotDragDropItemCounter, 1);
  // Together with the first second this runs to about five, well past the three-second mark at
  // which the hint would have come.
  h->RunSeconds(4);
  EXPECT_FALSE(Active("Canvas/DragHint"));
}

TEST_F(Game02Test, ADroppedMugShotStandsOnItsSlotAtTheHeightOfItsLegs) {
  // Cards go to the slots in reverse, 1 to 5, 2 to 4 and so on, with card 3 staying opposite its
  // own number. This shows that the record travels with the card and isn't tied to the slot's
  // number.
  for (int i = 1; i <= 5; ++i) {
    Suspect* from = Card(i)->GetComponent<MugShotDragDropItem>()->suspectFigure();
    // Read before the drop, because the card and its figure are destroyed by it; the shared
    // pointer keeps the record for the comparisons below.
    const auto record = from->data;
    const bool criminal = from->IsCriminal();
    Place(i, 6 - i);
    h->RunFrames(1);  // the card's destruction takes effect at the end of its frame
    EXPECT_EQ(Card(i), nullptr) << "card " << i;
    Suspect* placed = Placed(6 - i);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->data, record);
    EXPECT_EQ(placed->IsCriminal(), criminal);
    const auto p = placed->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, WallHeights::FigureY(record->item_unit->legType));
    EXPECT_FLOAT_EQ(placed->transform().localScale().x, 65);
    // A filled slot hides its own picture, so an enabled image marks a slot that is still free.
    EXPECT_FALSE(Slot(6 - i)->GetComponent<engine::Image>()->enabled());
    // The placed figure carries an ArrestManager, which the later selection needs to take taps on
    // it.
    EXPECT_NE(placed->GetComponent<ArrestManager>(), nullptr);
    EXPECT_EQ(manager->mugShotDragDropItemCounter, i);
    if (i < 5) {
      EXPECT_EQ(manager->CurrentState(), State::DragAndDrop) << "after " << i;
    }
  }
  EXPECT_EQ(manager->CurrentState(), State::ShowPolice);
}

TEST_F(Game02Test, TheFifthPlacementMovesOnAtTheNextFrame) {
  for (int i = 1; i <= 4; ++i) Place(i, i);
  // Four cards must not be enough, however long the player waits.
  h->RunSeconds(2);
  EXPECT_EQ(manager->CurrentState(), State::DragAndDrop);
  // The last card's release, then one frame.
  auto* card = Card(5);
  const engine::Vec2 from = ScreenPoint(card), to = ScreenPoint(Slot(5));
  // The gesture is spelled out here instead of using Place, so the test decides what runs after
  // the release.
  h->PointerDown(from);
  for (int k = 1; k <= 6; ++k) {
    // Six equal steps: k = 3 is halfway, and k = 6 gives 1, so the last move ends exactly on the
    // slot.
    const float f = static_cast<float>(k) / 6;
    h->PointerMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
  }
  h->PointerUp(to);
  EXPECT_EQ(manager->mugShotDragDropItemCounter, 5);
  // Allows the phase to change during the release or in the one frame after it, but no later.
  if (manager->CurrentState() != State::ShowPolice) h->RunFrames(1);
  EXPECT_EQ(manager->CurrentState(), State::ShowPolice);
  EXPECT_TRUE(Active("Canvas/PoliceSpot/Police"));
}

// A drop that must not place: the card comes back to its own place in the tray, active and
// visible, and nothing is counted.
struct BadDrop {
  // Also becomes the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  int occupy;  // a slot filled first (0: none)
  int target;  // where the card goes: a slot, 0 the wall beside the slots, -1 the bare room
};

class Game02BadDropTest : public Game02Test, public ::testing::WithParamInterface<BadDrop> {};

TEST_P(Game02BadDropTest, TheMugShotReturnsAndNothingIsCounted) {
  const BadDrop d = GetParam();
  // Card 5 fills the slot, which leaves card 1 free for the drop under test.
  if (d.occupy) Place(5, d.occupy);
  // The baseline is 1 when a slot was filled first and 0 otherwise.
  const int counted = manager->mugShotDragDropItemCounter;
  auto* card = Card(1);
  // Place and parent are noted before the drag, because the card must return to exactly these.
  const auto home = card->transform().localPosition();
  auto* tray = card->transform().parentObject();
  engine::Vec2 to{};
  if (d.target > 0) {
    to = ScreenPoint(Slot(d.target));
  } else if (d.target == 0) {
    // The wall's board below the ruler's first mark, between the first slot and the tape.
    const engine::Vec2 a = ScreenPoint(Slot(1)), wall = ScreenPoint(Obj("Canvas/Wall"));
    // Steps away from the wall's point by 0.3 of its distance to the slot. With the slot at x 400
    // and the wall at 640, that is 400 - 240 * 0.3 = 328, on the same height as the slot.
    to = {a.x - (wall.x - a.x) * 0.3f, a.y};
  } else {
    // Close to the left edge and a little off the middle height, where there is no surface to take
    // the drop.
    to = {4, static_cast<float>(engine::Screen::height()) * 0.45f};
  }
  DragCardTo(card, to);
  h->RunFrames(2);
  // The same object, not a new card under the old name.
  ASSERT_EQ(Card(1), card);
  EXPECT_TRUE(card->activeInHierarchy());
  EXPECT_EQ(card->transform().parentObject(), tray);
  EXPECT_EQ(card->transform().localPosition(), home);
  EXPECT_FALSE(card->GetComponent<MugShotDragDropItem>()->isDragging());
  EXPECT_EQ(manager->mugShotDragDropItemCounter, counted);
  if (d.occupy) {
    // The figure already there stays alone; the refused card must not add a second one.
    EXPECT_EQ(Slot(d.occupy)->GetComponentsInChildren<Suspect>().size(), 1u);
  }
  if (d.target < 0) {
    EXPECT_TRUE(Logged("[Debug] surface is null"));
  }
  // It can still be placed afterwards.
  Place(1, 2);
  // Slot 2 is free in all three cases, since the only slot filled first is 3. A refused drop must
  // leave the card fit for another try.
  EXPECT_EQ(manager->mugShotDragDropItemCounter, counted + 1);
}

INSTANTIATE_TEST_SUITE_P(Drops, Game02BadDropTest,
                         ::testing::Values(BadDrop{"OnNothing", 0, -1}, BadDrop{"OnTheWall", 0, 0},
                                           BadDrop{"OnAnOccupiedSlot", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game02Test, ASecondFingerCannotPutDownTheCardTheFirstOneCarries) {
  auto* card = Card(1);
  const auto home = card->transform().localPosition();
  const engine::Vec2 start = ScreenPoint(card), slot = ScreenPoint(Slot(2));
  // The last argument is the finger: 0 carries the card throughout, 1 is the intruder.
  h->PointerDown(start, 0);
  // Six moves of 20 take the card 120 from its start, the same height at which the finger is
  // lifted later.
  for (int k = 1; k <= 6; ++k) h->PointerMove({start.x, start.y - 20.f * k}, 0);
  ASSERT_TRUE(card->GetComponent<MugShotDragDropItem>()->isDragging());
  EXPECT_TRUE(card->GetComponent<UIDraggingAnimation>()->isAnimating());
  // Another finger taps the free slot, and tries to drag the card too.
  h->Tap(slot, 1);
  // Starts where the card is now, under the first finger, not at its place in the tray.
  h->Drag(ScreenPoint(card), slot, 6, 1);
  EXPECT_EQ(manager->mugShotDragDropItemCounter, 0);
  EXPECT_TRUE(card->GetComponent<MugShotDragDropItem>()->isDragging());
  // The first finger lets go off the wall: back to the tray.
  h->PointerUp({4, start.y - 120}, 0);
  h->RunFrames(1);
  EXPECT_FALSE(card->GetComponent<MugShotDragDropItem>()->isDragging());
  EXPECT_FALSE(card->GetComponent<UIDraggingAnimation>()->isAnimating());
  EXPECT_EQ(card->transform().localPosition(), home);
  EXPECT_EQ(manager->mugShotDragDropItemCounter, 0);
  // Slot 2 still shows its picture, so neither the tap nor the second drag filled it.
  EXPECT_TRUE(Slot(2)->GetComponent<engine::Image>()->enabled());
}

TEST_F(Game02Test, TheOfficerComesTheLineSlidesToTheCriminalsHeightAndThreeArrestsWin) {
  PlaceAll();
  const double shown = Now();
  EXPECT_TRUE(Active("Canvas/PoliceSpot/Police"));
  EXPECT_EQ(State(Obj("Canvas/PoliceSpot/Police")), "In");
  ASSERT_TRUE(h->RunUntil([&] { return manager->CurrentState() == State::ShowLine; }, 5));
  // Three seconds of the officer's phase plus one frame for the change to ShowLine, with the usual
  // slack around that.
  EXPECT_NEAR(Now() - shown, 3.0 + FrameTime(), 2.5 * FrameTime());
  EXPECT_TRUE(Active("Canvas/Wall/HeightLine"));
  ASSERT_TRUE(h->RunUntil([&] { return manager->CurrentState() == State::SelectPhase; }, 5));
  const auto target = WallHeights::LineTarget(CharacterManager::criminalData.legType);
  // An exact match: selection must open only when the line has arrived, not while it is still
  // close to its stop.
  EXPECT_EQ(Obj("Canvas/Wall/HeightLine")->transform().localPosition(), target);

  // A wrong one tapped twice and a right one tapped twice: one count.
  std::vector<bool> told;
  ArrestManager::OnArrestedHandler.Add(this, &told, [&](bool c) { told.push_back(c); });
  auto wrong = Arrests(false);
  auto right = Arrests(true);
  ASSERT_EQ(wrong.size(), 2u);
  ASSERT_EQ(right.size(), 3u);
  TapFigure(wrong[0]);
  TapFigure(wrong[0]);
  TapFigure(right[0]);
  TapFigure(right[0]);
  EXPECT_EQ(ArrestManager::arrestCount, 1);
  // The wrong figure reports both taps, the right one only its first, so four taps give three
  // notifications and a count of 1.
  EXPECT_EQ(told, (std::vector<bool>{false, false, true}));
  TapFigure(right[1]);
  TapFigure(right[2]);
  h->RunFrames(1);
  EXPECT_EQ(manager->CurrentState(), State::Reward);
  ASSERT_TRUE(h->RunUntil([&] { return Active("Canvas/NextButton"); }, 7));
  EXPECT_EQ(BaseGameManager::Find()->badgeSlot->sprite.path, "UI/Frame/badge_02");
  // Game two is stored as 1, counted from 0, though its badge is number 02.
  EXPECT_EQ(BaseGameManager::array, std::vector<int>{1});
  EXPECT_EQ(BaseGameManager::Find()->nextSceneName, "GameScene_03");
}

TEST_F(Game02Test, TheOfficerSaysHisLineWhenHeComesAndAsksAgainWhenTapped) {
  PlaceAll();
  auto* police = Obj("Canvas/PoliceSpot/Police");
  // The entrance has to finish first, so that "Question" can only come from the tap.
  ASSERT_TRUE(h->RunUntil([&] { return State(police) == "Idle"; }, 5));
  TapObject(police->transform().Find("Upper/Body")->gameObject());
  EXPECT_EQ(State(police), "Question");
}

// The line's stop for each leg length, whatever the line-up drew.
class Game02LineTest : public Game02Test,
                       public ::testing::WithParamInterface<std::pair<CHARACTER_LEG_TYPE, float>> {
};

TEST_P(Game02LineTest, TheLineStopsAtTheHeightOfTheLegType) {
  // Set after the line-up was drawn and before the line appears, so all three stops can be tested
  // without depending on the draw. Only the line is checked, because the figures were chosen for
  // the earlier value.
  CharacterManager::criminalData.legType = GetParam().first;
  PlaceAll();
  ASSERT_TRUE(h->RunUntil([&] { return manager->CurrentState() == State::SelectPhase; }, 8));
  const auto p = Obj("Canvas/Wall/HeightLine")->transform().localPosition();
  EXPECT_FLOAT_EQ(p.x, 20);
  EXPECT_FLOAT_EQ(p.y, GetParam().second);
}

// Longer legs mean a higher stop: 402, 310, 220.
INSTANTIATE_TEST_SUITE_P(Legs, Game02LineTest,
                         ::testing::Values(std::pair{CHARACTER_LEG_TYPE::LONG, 402.f},
                                           std::pair{CHARACTER_LEG_TYPE::MID, 310.f},
                                           std::pair{CHARACTER_LEG_TYPE::SHORT, 220.f}),
                         [](const auto& info) { return ToString(info.param.first); });

TEST(WallHeightsTable, FiguresOfEveryLegLengthStandOnOneFloor) {
  // The soles: the figure's height on the slot minus its legs at the figure's scale.
  const float legs[] = {-Suspect::kLegLong, -Suspect::kLegMid, -Suspect::kLegShort};
  // Same order as legs, since both are read with one index.
  const CHARACTER_LEG_TYPE types[] = {CHARACTER_LEG_TYPE::LONG, CHARACTER_LEG_TYPE::MID,
                                      CHARACTER_LEG_TYPE::SHORT};
  // The long-legged figure sets the floor and the others must come within 3 units of it; the pass
  // with i = 0 compares it with itself.
  const float floor = WallHeights::FigureY(types[0]) - legs[0] * WallHeights::kFigureScale;
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(WallHeights::FigureY(types[i]) - legs[i] * WallHeights::kFigureScale, floor, 3)
        << ToString(types[i]);
}

// Uses the plain fixture, because Game02Test would load GameScene_02 and its fully wired manager.
class Game02DocumentTest : public scenetest::SceneTest {};

TEST_F(Game02DocumentTest, AManagerWithoutItsObjectsSaysWhichFieldIsMissingAndKeepsRunning) {
  engine::Log::ClearEntries();
  h->LoadScene("GameScene_01");
  auto* g = engine::GameObject::Create("Bare");
  auto* m = g->AddComponent<SecondGameManager>();
  // Runs past the three seconds after which the hint is due, so the manager also reaches the
  // moment when it would need the tutorial object.
  h->RunSeconds(4);
  EXPECT_TRUE(Logged("SecondGameManager in \"scenes/GameScene_01\": the field \"policeObject\""));
  EXPECT_TRUE(Logged("the field \"tutorialObject\""));
  EXPECT_TRUE(Logged("the field \"lineObject\""));
  // Nothing was placed, so the phase must not have moved despite the missing objects.
  EXPECT_EQ(m->CurrentState(), State::DragAndDrop);
  // Done by hand, because this fixture doesn't have the TearDown of Game02Test that empties the
  // static list.
  MugShotDragDropItem::OnDragDropItem.Clear();
}

}  // namespace
