#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/engine/RenderFixture.h"

using namespace engine;

namespace {

// Counts this thread's allocations while `counting` is on.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

// The replacements pair malloc with free; once inlined into this file's callers the compiler
// cannot tell, so it must not warn about it here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  if (counting) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// Every other form goes the same way, so no allocation is paired with another allocator's free.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
  return operator new(n, t);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

class WorldDrawTest : public RenderTest {
 protected:
  Camera* camera = nullptr;
  void SetUp() override {
    GameObject* cam = h.engine().CreateObject("Camera", nullptr);
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 3.6f;  // 100 screen pixels per unit on 720 lines
    camera->backgroundColor = {0, 0, 0, 1};
  }
  SpriteRenderer* Put(const std::string& name, std::shared_ptr<Sprite> s, Vec2 at, int order,
                      Transform* parent = nullptr) {
    GameObject* g = h.engine().CreateObject(name, parent);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = Asset<Sprite>(std::move(s));
    sr->sortingOrder = order;
    return sr;
  }
};

TEST_F(WorldDrawTest, TheCameraMapsWorldUnitsToPixels) {
  EXPECT_EQ(camera->WorldToScreen(1280, 720).Apply({0, 0}), (Vec2{640, 360}));
  EXPECT_EQ(camera->WorldToScreen(1280, 720).Apply({1, 1}), (Vec2{740, 260}));
  camera->transform().SetPosition({2, 0, -10});
  EXPECT_EQ(camera->WorldToScreen(1280, 720).Apply({2, 0}), (Vec2{640, 360}));
  const Vec2 w = camera->ScreenToWorld({0, 0}, 1280, 720);
  EXPECT_NEAR(w.x, 2 - 6.4f, 1e-4);
  EXPECT_NEAR(w.y, 3.6f, 1e-4);
}

// Sprites are drawn at their pixel size (100 sprite pixels a unit) around their pivot, in
// sorting order; a sorting group draws its renderers together at the group's order.
TEST_F(WorldDrawTest, SortingOrderAndGroupsDecideWhatIsInFront) {
  auto red = SquareSprite("#FF0000"), blue = SquareSprite("#0000FF"),
       green = SquareSprite("#00FF00");
  Put("Red", red, {0, 0}, 5);
  Put("Blue", blue, {0.5f, 0}, 1);  // later in the hierarchy but lower order: behind
  GameObject* figure = h.engine().CreateObject("Figure", nullptr);
  figure->transform().SetPosition({-3, 0, 0});
  figure->AddComponent<SortingGroup>()->sortingOrder = 0;
  Put("Body", green, {0, 0}, 100, &figure->transform());
  Put("Badge", blue, {-2.5f, 0}, 10);  // overlaps the figure; beats its 100 inside the group
  h.RunFrames(1);
  auto shot = Capture();
  ASSERT_TRUE(shot);
  EXPECT_EQ(PixelAt(shot.get(), 640, 360), 0xFF0000u);
  EXPECT_EQ(PixelAt(shot.get(), 705, 360), 0x0000FFu);  // only blue there
  EXPECT_EQ(PixelAt(shot.get(), 640 - 260, 360), 0x0000FFu);
  EXPECT_EQ(PixelAt(shot.get(), 640 - 345, 360), 0x00FF00u);  // the group's own part
  EXPECT_EQ(PixelAt(shot.get(), 640 + 120, 360), 0x000000u);  // background beyond
  // The square is exactly 100 pixels wide.
  EXPECT_EQ(PixelAt(shot.get(), 591, 340), 0xFF0000u);
  EXPECT_EQ(PixelAt(shot.get(), 588, 340), 0x000000u);
}

TEST_F(WorldDrawTest, SpritesKeepTheirPivotScaleMirrorAndTint) {
  std::string error;
  // The pivot is the viewBox origin: this one hangs from its top-left corner.
  auto corner = Sprite::FromSvg(
      "corner", R"(<svg viewBox="0 0 100 50"><rect width="100" height="50" fill="#FFFFFF"/></svg>)",
      error);
  ASSERT_TRUE(corner) << error;
  EXPECT_EQ(corner->bounds(), (Rect{0, -0.5f, 1, 0.5f}));
  auto* sr = Put("Corner", corner, {0, 0}, 0);
  sr->color = {1, 0, 0, 1};
  sr->transform().SetLocalScale({2, 2, 1});
  h.RunFrames(1);
  auto shot = Capture();
  EXPECT_EQ(PixelAt(shot.get(), 645, 365), 0xFF0000u);
  EXPECT_EQ(PixelAt(shot.get(), 835, 455), 0xFF0000u);  // 200 x 100 pixels at scale 2
  EXPECT_EQ(PixelAt(shot.get(), 635, 365), 0x000000u);
  sr->flipX = true;  // mirrored about the pivot: now to the left of it
  shot = Capture();
  EXPECT_EQ(PixelAt(shot.get(), 635, 365), 0xFF0000u);
  EXPECT_EQ(PixelAt(shot.get(), 645, 365), 0x000000u);
  sr->SetEnabled(false);
  shot = Capture();
  EXPECT_EQ(PixelAt(shot.get(), 635, 365), 0x000000u);
}

// Once every sprite has its raster, a frame makes no new rasters and allocates nothing per
// sprite, however many there are; a new size step makes one new raster.
TEST_F(WorldDrawTest, CachedFramesNeitherRasteriseNorAllocatePerSprite) {
  auto square = SquareSprite("#FFAA00", 64);
  std::vector<SpriteRenderer*> all;
  for (int i = 0; i < 300; ++i)
    all.push_back(
        Put("S" + std::to_string(i), square, {-6 + (i % 30) * 0.4f, -3 + (i / 30) * 0.6f}, i));
  h.RunFrames(1);
  ASSERT_NE(render().renderer(), nullptr);
  const Renderer::Stats& stats = render().renderer()->stats();
  auto frameAllocations = [&](int visible) {
    for (int i = 0; i < 300; ++i) all[i]->SetEnabled(i < visible);
    render().Capture();  // warm: vectors grown, rasters made
    allocations = 0;
    counting = true;
    render().Capture();
    counting = false;
    return allocations.load();
  };
  const long few = frameAllocations(10);
  const uint64_t rasters = stats.rasterised;
  const long many = frameAllocations(300);
  EXPECT_EQ(stats.rasterised, rasters);  // one raster serves them all
  EXPECT_LE(many - few, 5) << "allocations for 10 sprites: " << few << ", for 300: " << many;
  all[0]->transform().SetLocalScale({3, 3, 1});
  render().Capture();
  EXPECT_EQ(stats.rasterised, rasters + 1);
}
