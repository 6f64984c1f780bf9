// Screens the content makes, loaded from their documents and run headless as the game runs them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/minigames/SceneFixture.h"

namespace {

class ScreenTest : public scenetest::SceneTest {
 protected:
  // The stand-in game scene with the mini-game frame over it.
  BaseGameManager* OpenFrame() {
    h->LoadScene("GameScene_02");
    engine::Scenes::LoadScene("BaseGameScene", engine::LoadSceneMode::Additive);
    h->RunFrames(2);
    return BaseGameManager::Find();
  }
  engine::GameObject* FrameObject(BaseGameManager* frame, const std::string& path) {
    auto* t = frame->nextButton->transform().parent()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
};

const char* const kScreens[] = {"MainScene",    "GameScene_02", "GameScene_03", "GameScene_04",
                                "GameScene_05", "EndingScene",  "AwardScene"};

// A controller keying a missing object, a missing sprite or an unknown component each log an
// error line: the development screens and the game's screens run without one.
TEST_F(ScreenTest, DevelopmentAndGameScreensRunWithoutAnError) {
  std::vector<std::string> scenes = {"ContactSheet", "Gallery", "AnimationLab"};
  scenes.insert(scenes.end(), std::begin(kScreens), std::end(kScreens));
  for (const auto& scene : scenes) {
    engine::Log::ClearEntries();
    h->LoadScene(scene);
    h->RunSeconds(1);
    ASSERT_NE(engine::Scenes::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::Scenes::GetActiveScene()->name(), scene);
    for (const auto& e : engine::Log::Entries())
      EXPECT_NE(e.level, engine::LogLevel::Error) << scene << ": " << e.text;
  }
}

// The title ribbon's stars sit 390 of its 1050 units out from the middle: a title keeps clear
// of them, on the menu and on every screen that has one.
TEST_F(ScreenTest, TitlesStayBetweenTheRibbonsStars) {
  for (const char* scene : kScreens) {
    h->LoadScene(scene);
    h->RunFrames(1);
    // The menu keeps its title on its panel.
    auto* title = h->Find("Canvas/Title") ? h->Find("Canvas/Title") : h->Find("Canvas/Panel/Title");
    auto* banner =
        h->Find("Canvas/Banner") ? h->Find("Canvas/Banner") : h->Find("Canvas/Panel/Banner");
    if (!title || !banner) continue;  // a screen without a title ribbon
    const auto ribbon = engine::RectTransform::RectOf(banner);
    ASSERT_TRUE(ribbon) << scene;
    const float between = ribbon->width * banner->transform().localScale().x * (2 * 360.f / 1050);
    const auto* label = title->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr) << scene;
    EXPECT_GT(label->preferredWidth(), 0) << scene << ": the title measures nothing";
    EXPECT_LE(label->preferredWidth(), between) << scene << ": '" << label->text << "'";
  }
}

// The stamp thumps down where its slot is and stays there.
TEST_F(ScreenTest, AStampThumpsDownInItsOwnSlot) {
  BaseGameManager* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  engine::GameObject* stamp = FrameObject(frame, "Stamps/Stamp_1");
  ASSERT_NE(stamp, nullptr);
  const engine::Vec2 slot = stamp->transform().TransformPoint({0, 0});
  frame->OnShowStamp(1);
  double worst = 0;
  for (int i = 0; i < 60; ++i) {
    h->RunFrames(1);
    const engine::Vec2 at = stamp->transform().TransformPoint({0, 0});
    worst = std::max<double>(worst, std::hypot(at.x - slot.x, at.y - slot.y));
  }
  EXPECT_LT(worst, 0.5) << "the stamp left its slot by " << worst << " px";
  EXPECT_EQ(State(stamp), "Stop");
  EXPECT_TRUE(FrameObject(frame, "Stamps/Stamp_1/Ink")->activeInHierarchy());
}

int Brightness(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b, a;
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
  return r + g + b;
}

// The pause dim is stretched over the whole screen: it darkens the corners too.
TEST_F(ScreenTest, ThePauseDimReachesEveryEdge) {
  BaseGameManager* frame = OpenFrame();
  ASSERT_NE(frame, nullptr);
  auto* render = E().GetSystem<engine::RenderSystem>();
  engine::SurfacePtr before = render->Capture();
  frame->OnPauseButton();
  h->RunFrames(1);
  ASSERT_TRUE(FrameObject(frame, "PauseOverlay")->activeInHierarchy());
  engine::SurfacePtr after = render->Capture();
  ASSERT_TRUE(before && after);
  const int w = after->w, hgt = after->h;
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, hgt - 1}, {w - 1, hgt - 1}, {w / 2, 0}}) {
    EXPECT_LT(Brightness(after.get(), x, y), Brightness(before.get(), x, y) * 0.85)
        << "not dimmed at " << x << "," << y;
  }
}

}  // namespace
