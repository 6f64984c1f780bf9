#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include "engine/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GameWindow.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/engine/RenderFixture.h"

using namespace engine;

namespace {

// Moves its object along a circle and tints its sprite, a little every frame.
class Wanderer : public Component {
 public:
  float phase = 0;
  void Update() override {
    phase += 0.37f;
    transform().SetPosition({std::cos(phase) * 0.8f, std::sin(phase) * 0.5f, 0});
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>())
      sr->color = {1, 0.5f + 0.5f * std::sin(phase * 3), 1, 1};
  }
};

}  // namespace

PD_COMPONENT(Wanderer);

// A real window on SDL's dummy video driver, drawn by the software renderer on its surface,
// as on a laptop without a GPU.
class WindowPresentTest : public RenderTest {
 protected:
  static constexpr int kW = 320, kH = 180;
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    auto window = GameWindow::Open("test", kW, kH, false, RendererChoice::Software);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->retainsFrame());
    render().AttachWindow(std::move(window));
    GameObject* cam = h.engine().CreateObject("Camera", nullptr);
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 0.9f;  // 100 pixels a unit on 180 lines
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    Put("Back", SquareSprite("#FFCC00", 60), {-1, 0}, 0);
    Put("Front", SquareSprite("#00AA44", 40), {1, 0.3f}, 2);
  }
  SpriteRenderer* Put(const std::string& name, std::shared_ptr<Sprite> s, Vec2 at, int order) {
    GameObject* g = h.engine().CreateObject(name, nullptr);
    g->transform().SetLocalPosition({at.x, at.y, 0});
    auto* sr = g->AddComponent<SpriteRenderer>();
    sr->sprite = Asset<Sprite>(std::move(s));
    sr->sortingOrder = order;
    return sr;
  }
  // What the window shows now.
  SurfacePtr Shown() {
    SDL_Surface* s = SDL_GetWindowSurface(render().window()->window());
    return SurfacePtr(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  }
  static int Differing(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) n += PixelAt(a, x, y) != PixelAt(b, x, y);
    return n;
  }
};

TEST_F(WindowPresentTest, AStillScenePresentsNothingAndAMovingOnePresentsEveryFrame) {
  h.RunFrames(1);
  EXPECT_TRUE(render().presentedLastFrame());
  const uint64_t first = render().framesPresented();
  h.RunFrames(30);
  EXPECT_EQ(render().framesPresented(), first) << "a still scene must present no frame";
  EXPECT_FALSE(render().presentedLastFrame());

  GameObject* mover = Put("Mover", SquareSprite("#FFFFFF", 30), {0, 0}, 1)->gameObject();
  auto* wanderer = mover->AddComponent<Wanderer>();
  h.RunFrames(30);
  EXPECT_EQ(render().framesPresented(), first + 30) << "a moving scene presents every frame";

  h.engine().SetEnabled(wanderer, false);
  h.RunFrames(1);  // the last move reaches the screen
  const uint64_t stopped = render().framesPresented();
  h.RunFrames(20);
  EXPECT_EQ(render().framesPresented(), stopped);
}

// Frames that redraw only what changed leave exactly the pixels a whole redraw would.
TEST_F(WindowPresentTest, PartialRedrawsMatchAWholeFrame) {
  Put("Mover", SquareSprite("#FFFFFF", 30), {0, 0}, 1)->gameObject()->AddComponent<Wanderer>();
  h.RunFrames(1);
  for (int i = 0; i < 12; ++i) {
    h.RunFrames(1);
    ASSERT_TRUE(render().presentedLastFrame());
    SurfacePtr partial = Shown();
    SurfacePtr whole = render().Capture();
    ASSERT_TRUE(partial && whole);
    ASSERT_EQ(Differing(partial.get(), whole.get()), 0) << "frame " << i;
  }
}

// A picture too large to make within a frame is made on a worker; the frame that needs it is
// held back (the one on screen stays) and shown whole once it is ready. Resized, the same
// picture stands in at its last size while the new size is made, so nothing is held.
TEST_F(WindowPresentTest, AFrameWaitsForALargePictureAndAResizedOneStandsInMeanwhile) {
  h.RunFrames(1);
  SpriteRenderer* big = Put("Big", SquareSprite("#3366FF", 600), {0, 0}, 5);
  big->transform().SetLocalScale({0.9f, 0.9f, 1});  // drawn 540 pixels a side: a large raster
  const uint64_t shown = render().framesPresented();
  h.RunFrames(1);
  EXPECT_EQ(render().framesPresented(), shown) << "a frame without its picture was shown";
  EXPECT_NE(PixelAt(Shown().get(), 160, 90), 0x3366FFu);
  ASSERT_TRUE(h.RunUntilReal([&] { return render().presentedLastFrame(); }));
  EXPECT_EQ(PixelAt(Shown().get(), 160, 90), 0x3366FFu);

  big->transform().SetLocalScale({1.2f, 1.2f, 1});
  h.RunFrames(1);
  EXPECT_TRUE(render().presentedLastFrame()) << "a resized picture held its frame back";
  EXPECT_EQ(PixelAt(Shown().get(), 160, 90), 0x3366FFu);
  EXPECT_EQ(Differing(Shown().get(), render().Capture().get()), 0);
}

// What is loaded but hidden is drawn ahead soon after its scene comes: shown later, its
// picture is ready and its first frame rasterises nothing.
TEST_F(WindowPresentTest, AHiddenObjectsPictureIsMadeBeforeItIsShown) {
  SpriteRenderer* later = Put("Later", SquareSprite("#CC3399", 200), {0, 0}, 6);
  later->gameObject()->SetActive(false);
  Renderer* r = render().renderer();
  h.RunFrames(5);
  ASSERT_TRUE(h.RunUntilReal([&] { return r->rastersInFlight() == 0; }));
  h.RunFrames(1);
  const uint64_t made = r->stats().rasterised;
  later->gameObject()->SetActive(true);
  h.RunFrames(1);
  EXPECT_TRUE(render().presentedLastFrame());
  EXPECT_EQ(r->stats().rasterised, made) << "the hidden picture was made only when shown";
  EXPECT_EQ(PixelAt(Shown().get(), 160, 90), 0xCC3399u);
}

TEST(DrawListTest, DamageCoversWhatMovedAndNothingElse) {
  auto list = [](int x) {
    DrawList l;
    l.Reset(200, 100);
    DrawList::Command clear;
    clear.kind = DrawList::Command::Kind::Clear;
    l.Add(clear);
    DrawList::Command fill;
    fill.kind = DrawList::Command::Kind::Fill;
    fill.dst = {static_cast<float>(x), 10, 20, 20};
    fill.color = {255, 0, 0, 255};
    l.Add(fill);
    return l;
  };
  const DrawList a = list(10), same = list(10), moved = list(50);
  EXPECT_TRUE(same.Damage(a).empty());
  const auto rects = moved.Damage(a);
  ASSERT_FALSE(rects.empty());
  int64_t area = 0;
  for (auto& r : rects) area += int64_t(r.w) * r.h;
  EXPECT_LT(area, 200 * 100 / 4);
  for (const SDL_Point p : {SDL_Point{15, 15}, SDL_Point{55, 25}}) {  // old and new place
    bool covered = false;
    for (auto& r : rects) covered = covered || SDL_PointInRect(&p, &r);
    EXPECT_TRUE(covered) << p.x << "," << p.y;
  }
  DrawList bigger;
  bigger.Reset(300, 100);
  const auto all = list(10).Damage(bigger);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].w, 200);
  EXPECT_EQ(all[0].h, 100);
}

// While a background load is held back, its sprites are rasterised off the frame; the first
// frame of the new scene draws from ready textures.
TEST(ScenePreparationTest, ABackgroundLoadIsReadyToDrawBeforeItIsShown) {
  TempResources res;
  res.Write("dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-40 -40 80 80">)"
                       R"(<circle r="38" fill="#E63946"/></svg>)");
  res.Write("scenes/Next.json", R"({ "objects": [
    { "name": "Camera", "components": [{ "type": "Camera", "backgroundColor": "#102030" }] },
    { "name": "Dot", "components": [{ "type": "SpriteRenderer", "sprite": "dot" }] } ] })");
  auto config = engine::testing::Harness::DefaultConfig();
  config.resourceDir = res.path();
  engine::testing::Harness h(config);
  auto& render = *h.engine().GetSystem<RenderSystem>();
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  auto window = GameWindow::Open("test", 320, 180, false, RendererChoice::Software);
  ASSERT_TRUE(window);
  render.AttachWindow(std::move(window));
  h.RunFrames(1);

  auto op = h.engine().LoadSceneAsync("Next", LoadSceneMode::Single);
  op->allowSceneActivation = false;
  Renderer* r = render.renderer();
  ASSERT_TRUE(h.RunUntilReal([&] {
    return op->progress() >= 0.9f && r->rastersInFlight() == 0 && r->stats().rasterised > 0;
  })) << "the held scene's sprite was never rasterised";
  EXPECT_FALSE(op->isDone());
  const uint64_t made = r->stats().rasterised, shown = render.framesPresented();
  op->allowSceneActivation = true;
  ASSERT_TRUE(h.RunUntil([&] { return op->isDone(); }, 1));
  h.RunFrames(1);
  EXPECT_GT(render.framesPresented(), shown);
  EXPECT_EQ(r->stats().rasterised, made) << "the new scene's first frame rasterised";
  SurfacePtr shot = render.Capture();
  ASSERT_TRUE(shot);
  EXPECT_EQ(PixelAt(shot.get(), 160, 90), 0xE63946u);  // the dot, drawn from the ready texture
}
