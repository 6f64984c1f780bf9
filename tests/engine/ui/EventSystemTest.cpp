#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectMask.h"
#include "tests/support/engine/UiFixture.h"

using namespace engine;

PD_COMPONENT(Probe);

namespace {

std::string NameOf(GameObject* g) {
  return g ? g->name() : "none";
}

}  // namespace

// What the pointer hits, from the front: canvas order, then sibling order, with the flags
// and groups that take widgets out of the hit test; the world's colliders come last.
TEST_F(UiTest, RaycastFindsTheTopmostTarget) {
  GameObject* back = Widget("Back", canvas, {0, 0}, {400, 400});
  GameObject* front = Widget("Front", canvas, {100, 0}, {200, 200});
  GameObject* child = Widget("Child", back, {-150, 150}, {60, 60});
  GameObject* ghost = Widget("Ghost", canvas, {-150, -150}, {80, 80});
  ghost->GetComponent<Image>()->raycastTarget = false;
  GameObject* groupRoot = Widget("Group", canvas, {0, -250}, {100, 100});
  groupRoot->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  GameObject* overlay = MakeCanvas("Overlay", 5);
  Widget("Popup", overlay, {-500, 300}, {100, 100});
  GameObject* under = MakeCanvas("Under", -5);
  Widget("Hidden", under, {100, 0}, {50, 50});
  Widget("Alone", under, {500, 300}, {100, 100});
  // A world collider under the canvases.
  GameObject* cam = h.engine().CreateObject("Camera", nullptr);
  cam->AddComponent<Camera>()->orthographicSize = 3.6f;
  GameObject* box = h.engine().CreateObject("Box", nullptr);
  box->transform().SetPosition({5.5f, -3, 0});
  box->AddComponent<BoxCollider2D>()->size = {1, 1};
  h.RunFrames(1);

  struct Case {
    Vec2 at;
    const char* expect;
  } cases[] = {
      {{100, 0}, "Front"},     // later sibling over earlier, and over the lower canvas
      {{-100, 0}, "Back"},     // only the back widget there
      {{-150, 150}, "Child"},  // a child over its parent
      {{-150, -150}, "Back"},  // not a raycast target: the one below takes it
      {{0, -250}, "none"},     // a group that blocks nothing: passes straight through
      {{-500, 300}, "Popup"},  // the canvas with the higher order
      {{500, 300}, "Alone"},   // a lower canvas is hit where nothing covers it
      {{550, -300}, "Box"},    // the world's collider at (5.5, -3) through the camera
      {{-600, -340}, "none"},
  };
  for (auto& c : cases)
    EXPECT_EQ(NameOf(Raycaster::Raycast(At(c.at), -1)), c.expect) << c.at.x << "," << c.at.y;
  (void)child;
  (void)front;
}

TEST_F(UiTest, MasksClipHitsAndCamerasCanSwitchInputOff) {
  GameObject* view = Widget("View", canvas, {0, 0}, {200, 200});
  view->AddComponent<RectMask>();
  Widget("Inside", view, {0, 0}, {50, 50});
  Widget("Outside", view, {300, 0}, {100, 100});  // drawn and hit only inside the view
  GameObject* camObj = h.engine().CreateObject("Camera", nullptr);
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 3.6f;
  canvas->GetComponent<Canvas>()->worldCamera = Ref<Camera>(cam);
  GameObject* box = h.engine().CreateObject("Box", nullptr);
  box->transform().SetPosition({-5, 0, 0});
  box->AddComponent<BoxCollider2D>();
  h.RunFrames(1);

  EXPECT_EQ(NameOf(Raycaster::Raycast(At({0, 0}), -1)), "Inside");
  EXPECT_EQ(NameOf(Raycaster::Raycast(At({300, 0}), -1)), "none");
  EXPECT_EQ(NameOf(Raycaster::Raycast(At({-500, 0}), -1)), "Box");

  // The settings popup switches the event camera's mouse and touch off.
  cam->useMouse = false;
  EXPECT_EQ(NameOf(Raycaster::Raycast(At({0, 0}), -1)), "none");
  EXPECT_EQ(NameOf(Raycaster::Raycast(At({-500, 0}), -1)), "none");
  EXPECT_EQ(NameOf(Raycaster::Raycast(At({0, 0}), 0)), "Inside");  // a finger still reaches it
  cam->useTouch = false;
  EXPECT_EQ(NameOf(Raycaster::Raycast(At({-500, 0}), 0)), "none");
}

TEST_F(UiTest, TapSendsPressReleaseClickAndHoverInOrder) {
  GameObject* button = Widget("Button", canvas, {0, 0}, {200, 100});
  Watch(button);
  h.RunFrames(1);
  h.Tap(At({10, 10}));
  EXPECT_EQ(log, (std::vector<std::string>{"enter Button", "down Button", "OnPress(true) Button",
                                           "up Button", "OnPress(false) Button", "click Button"}));
  log.clear();
  // The mouse stays over the button until it moves away.
  h.PointerMove(At({400, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"exit Button"}));
  log.clear();
  // A finger leaves when it lifts.
  h.Tap(At({0, 0}), 0);
  EXPECT_EQ(log.back(), "exit Button");
}

TEST_F(UiTest, NotificationsBubbleToTheFirstAncestorThatHandlesThem) {
  GameObject* panel = Widget("Panel", canvas, {0, 0}, {400, 400});
  GameObject* icon = Widget("Icon", panel, {0, 0}, {100, 100});
  GameObject* label = Widget("Label", icon, {0, 0}, {50, 50});
  Watch(panel);
  h.RunFrames(1);
  h.Tap(At({0, 0}));
  EXPECT_NE(std::find(log.begin(), log.end(), "click Panel"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "OnPress(true) Panel"), log.end());
  (void)label;

  // A release elsewhere is no click.
  log.clear();
  h.PointerDown(At({0, 0}));
  h.PointerUp(At({600, 300}));
  EXPECT_EQ(std::find(log.begin(), log.end(), "click Panel"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "up Panel"), log.end());
}

TEST_F(UiTest, DragGoesToTheDraggedObjectAndDropsOnWhatLiesBelow) {
  GameObject* source = Widget("Source", canvas, {-300, 0}, {100, 100});
  GameObject* target = Widget("Target", canvas, {300, 0}, {100, 100});
  Watch(source);
  Watch(target);
  h.RunFrames(1);
  // Below the threshold: still a click.
  h.Drag(At({-300, 0}), At({-295, 0}), 2);
  EXPECT_NE(std::find(log.begin(), log.end(), "click Source"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "begindrag Source"), log.end());

  log.clear();
  h.Drag(At({-300, 0}), At({300, 0}), 6);
  auto pos = [&](const std::string& s) {
    return std::find(log.begin(), log.end(), s) - log.begin();
  };
  ASSERT_LT(pos("begindrag Source"), static_cast<long>(log.size()));
  EXPECT_LT(pos("down Source"), pos("begindrag Source"));
  EXPECT_LT(pos("begindrag Source"), pos("drag Source"));
  EXPECT_LT(pos("up Source"), pos("drop Target"));
  EXPECT_LT(pos("drop Target"), pos("enddrag Source"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "click Source"), 0);  // a drag is no click
  EXPECT_EQ(std::count(log.begin(), log.end(), "drag Target"), 0);
}

// Notifications go to enabled components of active objects only (named messages, like any
// message sent by name, reach disabled components too).
TEST_F(UiTest, DisabledComponentsAndInactiveObjectsGetNoNotifications) {
  GameObject* a = Widget("A", canvas, {0, 0}, {100, 100});
  Probe* p = Watch(a);
  h.RunFrames(1);
  p->SetEnabled(false);
  h.Tap(At({0, 0}));
  std::erase_if(log, [](const std::string& s) { return s.rfind("OnPress", 0) == 0; });
  EXPECT_TRUE(log.empty());
  p->SetEnabled(true);
  a->SetActive(false);
  log.clear();
  h.Tap(At({0, 0}));
  EXPECT_TRUE(log.empty());
}
