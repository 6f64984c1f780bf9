#include <gtest/gtest.h>

#include <cmath>

#include "engine/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpringPanel.h"
#include "tests/support/engine/UiFixture.h"

using namespace engine;

// The spring glides: always towards the target, never past it, fast first, then slowly, and
// settles exactly on it; at strength 1 it has covered 95 % in about 1.5 s.
TEST_F(UiTest, SpringPanelGlidesToTheTargetAndStops) {
  GameObject* panel = Widget("Panel", canvas, {0, 0}, {100, 100});
  h.RunFrames(1);
  const float target = 595.3f;
  auto* sp = SpringPanel::Begin(panel, {target, 0, 0}, 1);
  bool finished = false;
  sp->onFinished = [&] { finished = true; };
  float last = 0, lastStep = 1e9f;
  for (int f = 0; f < 90; ++f) {  // 1.5 s
    h.RunFrames(1);
    const float x = panel->transform().localPosition().x;
    EXPECT_GE(x, last);
    EXPECT_LE(x, target);
    EXPECT_LE(x - last, lastStep + 1e-3f);  // slows down
    lastStep = x - last;
    last = x;
  }
  EXPECT_NEAR(last / target, 0.95f, 0.01f);
  EXPECT_TRUE(h.RunUntil([&] { return finished; }, 10));
  EXPECT_EQ(panel->transform().localPosition().x, target);
  EXPECT_FALSE(sp->isMoving());

  // A stronger spring is quicker; with game time stopped it waits.
  SpringPanel::Begin(panel, {0, 0, 0}, 8);
  Time::SetTimeScale(0);
  h.RunFrames(10);
  EXPECT_EQ(panel->transform().localPosition().x, target);
  Time::SetTimeScale(1);
  h.RunSeconds(0.5);
  EXPECT_LT(std::fabs(panel->transform().localPosition().x), 0.02f * target);
}

TEST_F(UiTest, ScrollViewFollowsTheDragAndPullsBackFromItsEdges) {
  GameObject* view = Widget("View", canvas, {0, 0}, {400, 200});
  GameObject* content = Widget("Content", view, {300, 0}, {1000, 200});  // left edges meet
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = Ref<RectTransform>(content->GetComponent<RectTransform>());
  scroll->vertical = false;
  scroll->inertia = false;
  h.RunFrames(1);
  EXPECT_EQ(scroll->Overshoot().x, 0);
  const float x0 = content->transform().localPosition().x;
  // Drag left by 300 pixels: the content follows (vertical movement ignored).
  h.Drag(At({100, 0}), At({-200, 50}), 6);
  EXPECT_NEAR(content->transform().localPosition().x, x0 - 300, 1);
  EXPECT_EQ(content->transform().localPosition().y, 0);
  // Past the left edge it follows at half speed and springs back once let go.
  h.RunSeconds(2);
  const float settled = content->transform().localPosition().x;
  h.Drag(At({0, 0}), At({400, 0}), 8);
  EXPECT_LT(scroll->Overshoot().x, -1);  // past the left edge: it must come back left
  EXPECT_LT(content->transform().localPosition().x - settled, 400);
  EXPECT_TRUE(h.RunUntil([&] { return std::fabs(scroll->Overshoot().x) < 0.01f; }, 2));
  EXPECT_NEAR(content->transform().localPosition().x, x0, 1);

  // A spring on the content wins over the scroll view's own motion.
  SpringPanel::Begin(content, {x0 - 500, 0, 0}, 4);
  h.RunSeconds(3);
  EXPECT_NEAR(content->transform().localPosition().x, x0 - 500, 1);
}
