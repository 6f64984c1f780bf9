/*
 * Draws small scenes of a camera and a canvas, captures the screen and compares single pixels with
 * the colours that blending, filling or slicing should give. SetUp builds the black background and
 * the canvas before each test, and Panel hangs images under that canvas. Positions count from the
 * middle of a 1280 by 720 picture, so a panel at (0, 0) covers pixel (640, 360). Several tests
 * change a property and capture again without running another frame, so they rely on Capture
 * drawing from the current state.
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/RenderFixture.h"

using namespace engine;

namespace {

// Paints the whole screen in one colour at a depth.
class Curtain : public Component, public ScreenOverlay {
 public:
  Color colour{1, 1, 1, 1};
  int depth = 0;
  void DrawOverlay(Renderer& r) override {
    // The rectangle starts 10 pixels outside the top left corner and is 20 larger each way, so it
    // also ends 10 beyond the far edges and no border pixel is left uncovered.
    r.FillScreenRect({-10, -10, r.width() + 20.f, r.height() + 20.f}, colour);
  }
  int OverlayDepth() const override { return depth; }
};

}  // namespace

PD_COMPONENT(Curtain);

class CanvasDrawTest : public RenderTest {
 protected:
  GameObject* canvas = nullptr;
  void SetUp() override {
    GameObject* cam = h.engine().CreateObject("Camera", nullptr);
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    canvas = h.engine().CreateObject("Canvas", nullptr);
    canvas->AddComponent<Canvas>();
  }
  Image* Panel(const std::string& name, Vec2 centre, Vec2 size, Color c,
               GameObject* parent = nullptr) {
    // Without a parent the object goes under the canvas, so SetUp must have run first.
    GameObject* g = h.engine().CreateObject(name, &(parent ? parent : canvas)->transform());
    auto* rt = g->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(centre);
    auto* img = g->AddComponent<Image>();
    img->color = c;
    return img;
  }
};

TEST_F(CanvasDrawTest, OverlaysPaintOverEverythingLowestDepthInFront) {
  Panel("Panel", {0, 0}, {400, 400}, {0, 1, 0, 1});
  GameObject* o = h.engine().CreateObject("Overlays", nullptr);
  auto* back = o->AddComponent<Curtain>();
  back->colour = {1, 0, 0, 1};
  back->depth = 0;
  auto* front = o->AddComponent<Curtain>();
  front->colour = {0, 0, 1, 0.5f};
  front->depth = -1000;
  h.RunFrames(1);
  auto shot = Capture();
  // Red over the green panel, then half-transparent blue over that.
  const uint32_t p = PixelAt(shot.get(), 640, 360);
  // Blue at alpha 0.5 over opaque red leaves 255 * 0.5 = 127.5 in both channels; the tolerance of
  // 2 takes up rounding. Green must be exactly 0, since the opaque red already hid the panel.
  EXPECT_NEAR((p >> 16) & 255, 128, 2);
  EXPECT_EQ((p >> 8) & 255, 0u);
  EXPECT_NEAR(p & 255, 128, 2);
  front->depth = 10;  // now behind the red one
  shot = Capture();
  EXPECT_EQ(PixelAt(shot.get(), 640, 360), 0xFF0000u);
}

TEST_F(CanvasDrawTest, GroupsFadeAndFillsShowPartOfTheSprite) {
  Image* faded = Panel("Faded", {-300, 0}, {200, 200}, {1, 1, 1, 1});
  faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* bar = Panel("Bar", {200, 0}, {400, 100}, {1, 1, 1, 1});
  bar->SetSprite(SquareSprite("#FFFF00"));
  bar->type = ImageType::Filled;
  bar->fillAmount = 0.5f;
  h.RunFrames(1);
  auto shot = Capture();
  // PixelAt gives 0xRRGGBB, so the shift alone leaves red. The panel centred at -300 is sampled at
  // 640 - 300 = 340, where white at alpha 0.5 over black gives about 128.
  EXPECT_NEAR(PixelAt(shot.get(), 340, 360) >> 16, 128, 2);
  // The bar is 400 wide around 640 + 200 = 840, so it spans 640 to 1040 and a fill of 0.5 ends at
  // 840. The samples at 690 and 990 lie well inside each half.
  EXPECT_EQ(PixelAt(shot.get(), 640 + 50, 360), 0xFFFF00u);   // the filled left half
  EXPECT_EQ(PixelAt(shot.get(), 640 + 350, 360), 0x000000u);  // the empty right half
  bar->fillOrigin = 1;                                        // from the right
  shot = Capture();
  EXPECT_EQ(PixelAt(shot.get(), 640 + 50, 360), 0x000000u);
  EXPECT_EQ(PixelAt(shot.get(), 640 + 350, 360), 0xFFFF00u);
}

// A nine-sliced panel at an odd scale: its pieces meet without hairline gaps or overlaps.
TEST_F(CanvasDrawTest, SlicedPanelsHaveNoSeamsAtAnyScale) {
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1280 / 0.917f, 720 / 0.917f};
  std::string error;
  // The corner radius of 30 fits inside the 32 unit border, so all the rounding stays in the
  // corner slices and the middle row and column are solid white.
  auto panel = Sprite::FromSvg(
      "panel",
      R"(<svg viewBox="0 0 96 96" data-border="32 32 32 32"><rect width="96" height="96" rx="30" fill="#FFFFFF"/></svg>)",
      error);
  ASSERT_TRUE(panel) << error;
  Image* img = Panel("Panel", {0, 0}, {517.3f, 301.1f}, {1, 1, 1, 1});
  img->SetSprite(panel);
  img->type = ImageType::Sliced;
  auto* rt = img->rectTransform();
  // Across the middle row and down the middle column, every pixel is the panel's white,
  // wherever the panel sits between two pixels.
  for (int k = 0; k < 10; ++k) {
    rt->SetAnchoredPosition({13 + k * 0.1f, 7 + k * 0.13f});
    h.RunFrames(1);
    auto shot = Capture();
    const Rect r = img->rect();
    // Three units are trimmed from each side so that the blended pixels along the outer edge are
    // not read; only the joins between slices are under test.
    const Vec2 lo = img->transform().TransformPoint({r.x + 3, r.y + 3});
    const Vec2 hi = img->transform().TransformPoint({r.x + r.width - 3, r.y + r.height - 3});
    // Canvas positions grow upwards and pixel rows grow downwards, hence 720 minus y. For the same
    // reason the column loop below starts from hi.y, the upper edge.
    const int cy = 720 - static_cast<int>((lo.y + hi.y) / 2);
    const int cx = static_cast<int>((lo.x + hi.x) / 2);
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
      ASSERT_EQ(PixelAt(shot.get(), x, cy), 0xFFFFFFu) << "offset " << k << ", x " << x;
    for (int y = 720 - static_cast<int>(hi.y); y < 720 - static_cast<int>(lo.y); ++y)
      ASSERT_EQ(PixelAt(shot.get(), cx, y), 0xFFFFFFu) << "offset " << k << ", y " << y;
  }
}
