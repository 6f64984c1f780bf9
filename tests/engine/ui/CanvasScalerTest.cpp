#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaler.h"
#include "tests/support/engine/UiFixture.h"

using namespace engine;

TEST(CanvasScaler, MatchBlendsWidthAndHeightInLogSpace) {
  struct Case {
    int w, h;
    Vec2 ref;
    float match, scale;
  } cases[] = {
      {1280, 720, {1280, 720}, 0, 1},
      {2560, 1440, {1280, 720}, 0.5f, 2},
      {1663, 768, {1663, 768}, 1, 1},
      {2400, 1080, {1663, 768}, 1, 1080.f / 768},
      {2400, 1080, {1663, 768}, 0, 2400.f / 1663},
      // A wide screen half way: the geometric mean of the two ratios.
      {2000, 500, {1000, 1000}, 0.5f, 1},
      {720, 1280, {1280, 720}, 0.38f, 0},
  };
  for (auto& c : cases) {
    CanvasScaler s;
    s.referenceResolution = c.ref;
    s.matchWidthOrHeight = c.match;
    float expect = c.scale;
    if (expect == 0)  // portrait: 2^(lerp(log2 w-ratio, log2 h-ratio, m))
      expect =
          std::exp2(std::log2(c.w / c.ref.x) * (1 - c.match) + std::log2(c.h / c.ref.y) * c.match);
    EXPECT_NEAR(s.ScaleFor(c.w, c.h), expect, 1e-4) << c.w << "x" << c.h << " m=" << c.match;
  }
  CanvasScaler fixed;
  fixed.uiScaleMode = ScaleMode::ConstantPixelSize;
  fixed.scaleFactor = 2;
  EXPECT_EQ(fixed.ScaleFor(100, 100), 2);
}

// The canvas covers the screen in UI units and its world space is screen pixels; anchored
// widgets keep their anchored positions when the screen changes size.
TEST_F(UiTest, CanvasMapsUnitsToPixelsAndAnchorsFollowTheScreen) {
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1663, 768};
  scaler->matchWidthOrHeight = 1;
  GameObject* corner = Widget("Corner", canvas, {0, 0}, {100, 50});
  auto* rt = corner->GetComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {1, 1};  // the top-right corner
  rt->pivot = {1, 1};
  rt->SetAnchoredPosition({-10, -10});
  h.RunFrames(1);
  Canvas::UpdateLayouts();
  const float s = 720.f / 768;
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-5);
  EXPECT_NEAR(canvas->GetComponent<RectTransform>()->rect().width, 1280 / s, 1e-2);
  // The corner's top-right sits 10 units in from the screen's top-right.
  Vec2 tr = corner->transform().TransformPoint({0, 0});
  EXPECT_NEAR(tr.x, 1280 - 10 * s, 1e-2);
  EXPECT_NEAR(tr.y, 720 - 10 * s, 1e-2);

  h.engine().device().screenWidth = 1920;
  h.engine().device().screenHeight = 1080;
  Canvas::UpdateLayouts();
  const float s2 = 1080.f / 768;
  tr = corner->transform().TransformPoint({0, 0});
  EXPECT_NEAR(tr.x, 1920 - 10 * s2, 1e-2);
  EXPECT_NEAR(tr.y, 1080 - 10 * s2, 1e-2);
  EXPECT_NEAR(rt->anchoredPosition().x, -10, 1e-3);
  EXPECT_NEAR(rt->anchoredPosition().y, -10, 1e-3);
}

TEST_F(UiTest, StretchedRectsAndOffsets) {
  GameObject* panel = Widget("Panel", canvas, {0, 0}, {400, 300});
  GameObject* fill = Widget("Fill", panel, {0, 0}, {0, 0});
  auto* rt = fill->GetComponent<RectTransform>();
  rt->Stretch();
  EXPECT_EQ(rt->size(), (Vec2{400, 300}));
  // Insets like a safe area: move both horizontal offsets right by 30.
  rt->SetOffsetMin({rt->offsetMin().x + 30, rt->offsetMin().y});
  rt->SetOffsetMax({rt->offsetMax().x + 30, rt->offsetMax().y});
  EXPECT_EQ(rt->size(), (Vec2{400, 300}));
  EXPECT_NEAR(fill->transform().TransformPoint({-200, 0}).x, 640 - 200 + 30, 1e-3);
  // Native size from a sprite-less image does nothing; a set size keeps the anchors.
  rt->SetSize({100, 100});
  EXPECT_EQ(rt->anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(rt->size(), (Vec2{100, 100}));
}
