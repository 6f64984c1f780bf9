/*
 * Drives drag and drop through simulated pointer input on a small canvas and checks where the
 * dragged item ends up, which hooks fired and in what order. The fixture lays out a grid tray
 * holding two items, a slot that accepts drops and a wall that only notes them. Each test presses
 * at the item's current screen pixel, releases over one of these or over empty canvas, then reads
 * back parent, position and the item's notes.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/DragDropContainer.h"
#include "engine/ui/DragDropItem.h"
#include "engine/ui/DragDropSurface.h"
#include "engine/ui/LayoutGrid.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/engine/UiFixture.h"

using namespace engine;

namespace {

// An item the way a mini-game extends one: it notes what its hooks saw.
class NotingItem : public DragDropItem {
 public:
  std::vector<std::string> notes;
  bool colliderOffWhileDragging = false;
  // The base hook runs first, so the collider is looked at after the base class has reacted to the
  // start of the drag.
  void OnDragDropStart() override {
    DragDropItem::OnDragDropStart();
    auto* col = GetComponent<BoxCollider2D>();
    // Stays false when there is no collider at all, so true proves that one exists and was
    // switched off.
    colliderOffWhileDragging = col && !col->enabled();
    notes.push_back("start");
  }
  // The note is written before the base hook runs, so whatever that hook sets off is noted after
  // it.
  void OnDragDropRelease(GameObject* surface) override {
    notes.push_back(std::string("release ") + (surface ? surface->name() : "none"));
    DragDropItem::OnDragDropRelease(surface);
  }
  void OnDragDropEnd() override { notes.push_back("end"); }
  void OnClone(GameObject* original) override {
    notes.push_back("cloned from " + original->name());
  }
};

class CountingSurface : public DragDropSurface {
 public:
  int released = 0;
  // Counts a release on this object whether or not the item is taken in: the wall has no
  // container, yet its count goes up too.
  void OnItemReleased(DragDropItem&) override { ++released; }
};

}  // namespace

PD_COMPONENT(NotingItem);
PD_COMPONENT(CountingSurface);

class DragDropTest : public UiTest {
 protected:
  GameObject* tray = nullptr;
  GameObject* slot = nullptr;
  GameObject* wall = nullptr;
  NotingItem* item = nullptr;

  // The base SetUp has to come first because the widgets hang from its canvas. B is created before
  // A and so takes the grid's first cell, with A in the second; the tests rely on that order.
  // Frames run at the end so that the grid has placed both before a test reads a position.
  void SetUp() override {
    UiTest::SetUp();
    tray = Widget("Tray", canvas, {-400, 0}, {300, 300});
    auto* grid = tray->AddComponent<LayoutGrid>();
    grid->cellSize = {100, 100};
    GameObject* b = Widget("B", tray, {0, 0}, {80, 80});
    GameObject* a = Widget("A", tray, {0, 0}, {80, 80});
    item = b->AddComponent<NotingItem>();
    b->AddComponent<BoxCollider2D>()->size = {80, 80};
    a->AddComponent<DragDropItem>();
    slot = Widget("Slot", canvas, {300, 100}, {150, 150});
    slot->AddComponent<DragDropContainer>();
    slot->AddComponent<CountingSurface>();
    wall = Widget("Wall", canvas, {300, -200}, {150, 150});
    wall->AddComponent<CountingSurface>();
    h.RunFrames(2);
  }
  // Where B sits on screen now.
  Vec2 ItemPixel() {
    // World space here is screen pixels with y going up, while pointer positions count y
    // downwards, hence the flip on a 720-line screen. In the first cell B is at canvas (-500,
    // 100), which is world (140, 460) and pointer (140, 260).
    const Vec3 p = item->transform().position();
    return {p.x, 720 - p.y};
  }
};

TEST_F(DragDropTest, DropOnAContainerMovesTheItemIntoIt) {
  // The grid's first cell, in the tray's top-left corner.
  ASSERT_EQ(item->transform().localPosition().x, -100);
  ASSERT_EQ(item->transform().localPosition().y, 100);
  h.Drag(ItemPixel(), At({300, 100}), 6);
  EXPECT_EQ(item->gameObject()->transform().parentObject(), slot);
  // The whole list is compared, so a repeated or extra hook call fails as well as a wrong order.
  EXPECT_EQ(item->notes, (std::vector<std::string>{"start", "release Slot", "end"}));
  EXPECT_TRUE(item->colliderOffWhileDragging);
  EXPECT_TRUE(item->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(item->isDragging());
  EXPECT_EQ(slot->GetComponent<CountingSurface>()->released, 1);
  // It landed where it was let go, in screen pixels.
  EXPECT_NEAR(ItemPixel().x, At({300, 100}).x, 1);
  EXPECT_NEAR(ItemPixel().y, At({300, 100}).y, 1);
}

TEST_F(DragDropTest, DropElsewhereRevertsToTheOriginalPlace) {
  const Vec3 before = item->transform().localPosition();
  const int index = item->transform().GetSiblingIndex();
  // On a surface without a container, and on nothing at all.
  for (Vec2 to : {At({300, -200}), At({0, -300})}) {
    // The same item is dragged twice, so the second pass also shows that a reverted item can be
    // picked up again. Clearing the notes keeps the first pass's "end" from satisfying the check
    // below.
    item->notes.clear();
    h.Drag(ItemPixel(), to, 6);
    EXPECT_EQ(item->gameObject()->transform().parentObject(), tray);
    EXPECT_EQ(item->transform().GetSiblingIndex(), index);
    EXPECT_EQ(item->transform().localPosition(), before);
    EXPECT_EQ(item->notes.back(), "end");
    EXPECT_TRUE(item->GetComponent<BoxCollider2D>()->enabled());
  }
  // One, not two: only the first of the two drops was over the wall.
  EXPECT_EQ(wall->GetComponent<CountingSurface>()->released, 1);
}

TEST_F(DragDropTest, TheGridClosesTheGapWhileAnItemIsAway) {
  GameObject* a = tray->transform().Find("A")->gameObject();
  ASSERT_EQ(a->transform().localPosition().x, 0);
  // The pointer is pressed and moved but not let go, so the checks that follow see the layout in
  // the middle of a drag.
  h.PointerDown(ItemPixel());
  h.PointerMove({ItemPixel().x + 40, ItemPixel().y});
  ASSERT_TRUE(item->isDragging());
  EXPECT_NE(item->gameObject()->transform().parentObject(), tray);  // lifted above the canvas
  EXPECT_EQ(a->transform().localPosition().x, -100);                // moved up into the free cell
  h.PointerUp(At({0, -300}));
  // Let go over nothing, B takes back the first cell and pushes A from -100 to 0 again.
  EXPECT_EQ(item->transform().localPosition().x, -100);
  EXPECT_EQ(a->transform().localPosition().x, 0);
}

TEST_F(DragDropTest, CloneOnDragLeavesTheItemAndDragsACopy) {
  item->cloneOnDrag = true;
  // Taken once and used for both drags, which works because the original never leaves its cell.
  const Vec2 start = ItemPixel();
  h.Drag(start, At({300, 100}), 6);
  // The original stays in the tray; the copy went into the slot.
  EXPECT_EQ(item->gameObject()->transform().parentObject(), tray);
  EXPECT_FALSE(item->isDragging());
  ASSERT_EQ(slot->transform().childCount(), 1);
  auto* copy = slot->transform().GetChild(0).gameObject()->GetComponent<NotingItem>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isClone());
  EXPECT_EQ(copy->clonedFrom(), item);
  EXPECT_EQ(copy->notes.front(), "cloned from B");

  // A copy let go anywhere else goes away.
  h.Drag(start, At({0, -300}), 6);
  h.RunFrames(1);
  // The count is still one from the first drag, and the search below finds that same single copy
  // in the whole scene.
  EXPECT_EQ(slot->transform().childCount(), 1);
  int copies = 0;
  for (auto* c : h.engine().FindObjectsOfType<NotingItem>())
    if (c->isClone()) ++copies;
  EXPECT_EQ(copies, 1);
}

TEST_F(DragDropTest, RestrictedItemsHandOtherDragsToTheirScrollView) {
  // The tray scrolls sideways inside a view.
  GameObject* view = Widget("View", canvas, {-400, 0}, {300, 300});
  tray->transform().SetParent(&view->transform(), true);
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = Ref<RectTransform>(tray->GetComponent<RectTransform>());
  scroll->vertical = false;
  item->restriction = DragRestriction::Horizontal;
  h.RunFrames(1);
  // The pointer moves 100 pixels in y and none in x, so a horizontal-only item must not start a
  // drag.
  h.Drag(ItemPixel(), {ItemPixel().x, ItemPixel().y + 100}, 5);  // mostly vertical
  EXPECT_TRUE(item->notes.empty());
  EXPECT_EQ(item->gameObject()->transform().parentObject(), tray);

  item->restriction = DragRestriction::PressAndHold;
  item->pressAndHoldDelay = 0.5f;
  // Moving at once: no drag of the item.
  const float trayX = tray->transform().position().x;
  // From pointer (140, 260) to (340, 360): the sideways part of 200 pixels is what moves the tray
  // to the right.
  h.Drag(ItemPixel(), At({-300, 0}), 3);
  EXPECT_TRUE(item->notes.empty());
  EXPECT_GT(tray->transform().position().x, trayX);  // the view scrolled instead
  // The wait matters for the next step too, which presses at the item's resting place.
  h.RunSeconds(1);                                   // and springs back
  EXPECT_NEAR(tray->transform().position().x, trayX, 1);
  // Holding first: the drag starts by itself, then follows the pointer.
  h.PointerDown(ItemPixel());
  // 0.6 seconds is past the 0.5 second delay, and the drag is checked before the pointer has moved
  // at all.
  h.RunSeconds(0.6);
  EXPECT_TRUE(item->isDragging());
  h.PointerMove(At({250, 100}));
  h.PointerMove(At({300, 100}));
  h.PointerUp(At({300, 100}));
  EXPECT_EQ(item->gameObject()->transform().parentObject(), slot);
}
