#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/ScreenshotSchedule.h"
#include "tests/support/engine/RenderFixture.h"

using namespace engine;

TEST(ScreenshotSchedule, ParsesSceneSecondsAndFile) {
  struct Case {
    const char* spec;
    bool ok;
    const char* scene;
    double seconds;
    const char* file;
  } cases[] = {
      {"Gallery:2:/tmp/g.png", true, "Gallery", 2, "/tmp/g.png"},
      {"MainScene:0.5:C:/shots/menu.png", true, "MainScene", 0.5, "C:/shots/menu.png"},
      {"Gallery:two:/tmp/g.png", false, "", 0, ""},
      {"Gallery:-1:/tmp/g.png", false, "", 0, ""},
      {"Gallery:2", false, "", 0, ""},
      {":2:/tmp/g.png", false, "", 0, ""},
  };
  for (auto& c : cases) {
    std::string error;
    auto shot = ScreenshotSchedule::Parse(c.spec, error);
    EXPECT_EQ(shot.has_value(), c.ok) << c.spec;
    if (!shot) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(shot->scene, c.scene);
    EXPECT_EQ(shot->seconds, c.seconds);
    EXPECT_EQ(shot->file, c.file);
  }
  // Seconds count from when the scene became active; each shot comes once.
  ScreenshotSchedule s;
  s.Add({"B", 1, "b.png"});
  EXPECT_TRUE(s.Due("A", 5).empty());
  EXPECT_TRUE(s.Due("B", 10).empty());
  EXPECT_TRUE(s.Due("B", 10.5).empty());
  auto due = s.Due("B", 11);
  ASSERT_EQ(due.size(), 1u);
  due[0]->taken = true;
  EXPECT_TRUE(s.Due("B", 12).empty());
  EXPECT_FALSE(s.pending());
}

using View = ScreenshotSchedule::FrameView;

// An overlay loaded over the active scene is seen from the frame it is loaded in; loading it
// again starts its clock again.
TEST(ScreenshotSchedule, MatchesAScenePresentButNotActive) {
  ScreenshotSchedule s;
  s.Add({"LoadingScene", 0.3, "l.png"});
  s.Add({"Game", 0.2, "g.png"});
  auto names = [](const std::vector<ScreenshotSchedule::Shot*>& due) {
    std::vector<std::string> out;
    for (auto* d : due) out.push_back(d->scene);
    return out;
  };
  const auto game = std::pair<std::string, int>{"Game", 1};
  EXPECT_TRUE(s.Due(View{{game}, 10, 10}).empty());
  EXPECT_TRUE(s.Due(View{{game, {"LoadingScene", 2}}, 10.1, 10.1}).empty());
  // Game stays from 10 on, so its shot is due at 10.2 although it was never re-activated.
  auto due = s.Due(View{{game, {"LoadingScene", 2}}, 10.2, 10.2});
  EXPECT_EQ(names(due), std::vector<std::string>{"Game"});
  for (auto* d : due) d->taken = true;
  // Unloaded and loaded again (a new handle) before its time: the clock restarts.
  EXPECT_TRUE(s.Due(View{{game}, 10.3, 10.3}).empty());
  EXPECT_TRUE(s.Due(View{{game, {"LoadingScene", 3}}, 10.5, 10.5}).empty());
  EXPECT_TRUE(s.Due(View{{game, {"LoadingScene", 3}}, 10.7, 10.7}).empty());
  EXPECT_EQ(names(s.Due(View{{game, {"LoadingScene", 3}}, 10.8, 10.8})),
            std::vector<std::string>{"LoadingScene"});
}

// A shot that can no longer come is given up with a log line, so a run waiting on it ends:
// its scene never loads, its scene stands still (paused), or the game quits.
TEST(ScreenshotSchedule, GivesUpWhatCanNoLongerComeInsteadOfWaitingForever) {
  const double patience = ScreenshotSchedule::kPatience;
  struct Case {
    const char* name;
    bool sceneThere;
    bool timeRuns;
    bool quit;
    const char* logged;
  } cases[] = {
      {"never loaded", false, true, false, "'Later' was not loaded"},
      {"paused", true, false, false, "stood still"},
      {"quit", false, true, true, "the game quit first"},
  };
  for (auto& c : cases) {
    Log::ClearEntries();
    ScreenshotSchedule s;
    s.Add({"Later", 5, "later.png"});
    const std::pair<std::string, int> there{"Later", 4}, other{"Menu", 1};
    View v{{c.sceneThere ? there : other}, 0, 0, false};
    EXPECT_TRUE(s.Due(v).empty()) << c.name;
    if (c.quit) {
      v.quitting = true;
      EXPECT_TRUE(s.Due(v).empty());
    } else {
      // Just short of the patience nothing is given up; past it the shot is.
      for (double real = 1; real < patience; real += 1) {
        v.realTime = real;
        if (c.timeRuns) v.time = std::min(real, 4.0);  // never reaches the shot's 5 s
        s.Due(v);
      }
      EXPECT_TRUE(s.pending()) << c.name;
      v.realTime = patience + 1;
      EXPECT_TRUE(s.Due(v).empty());
    }
    EXPECT_FALSE(s.pending()) << c.name;
    EXPECT_TRUE(s.shots()[0].givenUp && !s.shots()[0].taken) << c.name;
    EXPECT_TRUE(Log::Contains(c.logged)) << c.name;
    EXPECT_TRUE(Log::Contains("Screenshot Later at 5 s not taken")) << c.name;
  }

  // At a window a person may still bring the scene: only quitting gives the shot up there.
  {
    ScreenshotSchedule s;
    s.Add({"Later", 1, "later.png"});
    View v{{{"Menu", 1}}, 0, 0, false, true};
    for (double real = 0; real < 3 * patience; real += 10) {
      v.time = v.realTime = real;
      s.Due(v);
    }
    EXPECT_TRUE(s.pending());
    v.quitting = true;
    s.Due(v);
    EXPECT_FALSE(s.pending());
  }

  // Scenes that keep coming and going may still lead to it: the shot waits, then comes.
  ScreenshotSchedule s;
  s.Add({"Later", 1, "later.png"});
  double t = 0;
  for (int k = 0; k < 10; ++k, t += patience / 2) s.Due(View{{{"Game", k}}, t, t});
  EXPECT_TRUE(s.pending());
  s.Due(View{{{"Later", 99}}, t, t});
  EXPECT_EQ(s.Due(View{{{"Later", 99}}, t + 1, t + 1}).size(), 1u);
}

// The renderer asks with the running engine's scenes: a scene loaded additively over the
// active one is shot, and the active scene stays what it was.
TEST(Screenshot, AnAdditiveSceneIsShotThoughItNeverBecomesActive) {
  TempResources res;
  res.Write("scenes/Base.json",
            R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}]}]})");
  res.Write("scenes/Overlay.json", R"({"objects": [{"name": "Thing"}]})");
  const auto file = std::filesystem::temp_directory_path() / "pd-overlay-shot.png";
  std::filesystem::remove(file);
  auto config = engine::testing::Harness::DefaultConfig();
  config.resourceDir = res.path();
  engine::testing::Harness h(config);
  auto* render = h.engine().GetSystem<RenderSystem>();
  render->screenshots().Add({"Overlay", 0.5, file.string()});
  h.LoadScene("Base");
  h.RunSeconds(1);
  EXPECT_TRUE(render->screenshots().pending());
  Scenes::LoadScene("Overlay", LoadSceneMode::Additive);
  h.RunSeconds(0.45);
  EXPECT_FALSE(std::filesystem::exists(file));
  h.RunSeconds(0.1);
  EXPECT_FALSE(render->screenshots().pending());
  EXPECT_TRUE(std::filesystem::exists(file));
  ASSERT_NE(Scenes::GetActiveScene(), nullptr);
  EXPECT_EQ(Scenes::GetActiveScene()->name(), "Base");
  std::filesystem::remove(file);
}

// The gallery rendered headless makes a real picture: a PNG with many colours.
TEST(Screenshot, GalleryRendersHeadless) {
  const auto file = std::filesystem::temp_directory_path() / "pd-gallery-smoke.png";
  std::filesystem::remove(file);
  {
    engine::testing::Harness h;
    auto* render = h.engine().GetSystem<RenderSystem>();
    render->screenshots().Add({"Gallery", 1.0, file.string()});
    h.LoadScene("Gallery");
    const uint64_t drawnBefore = render->framesDrawn();
    h.RunSeconds(1.5);
    // Only the frame of the screenshot was drawn.
    EXPECT_EQ(render->framesDrawn() - drawnBefore, 1u);
    EXPECT_FALSE(render->screenshots().pending());
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  SurfacePtr png(IMG_Load(file.string().c_str()));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  std::set<uint32_t> colours;
  for (int y = 0; y < png->h; y += 7)
    for (int x = 0; x < png->w; x += 7) colours.insert(PixelAt(png.get(), x, y) & 0xF0F0F0);
  EXPECT_GE(colours.size(), 12u);
  std::filesystem::remove(file);
}
