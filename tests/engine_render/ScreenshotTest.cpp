/*
 * Checks how a screenshot request is parsed, when it falls due, and that a real scene ends up as a
 * picture on disk. The last test schedules a shot, lets the scene run past its time, then reads
 * the PNG back from the temporary directory.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "RenderFixture.h"
#include "engine/render/ScreenshotSchedule.h"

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
  // The first two colons split the text and the rest is the file, so "C:/shots/menu.png" keeps its
  // own colon.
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
  // Asking about another scene starts no clock for B. B is first seen at 10, so its shot at 1 s is
  // due at 11.
  EXPECT_TRUE(s.Due("A", 5).empty());
  EXPECT_TRUE(s.Due("B", 10).empty());
  EXPECT_TRUE(s.Due("B", 10.5).empty());
  auto due = s.Due("B", 11);
  ASSERT_EQ(due.size(), 1u);
  // Due hands out pointers into the schedule; setting the mark here is what keeps the shot from
  // coming again.
  due[0]->taken = true;
  EXPECT_TRUE(s.Due("B", 12).empty());
  EXPECT_FALSE(s.pending());
}

// The gallery rendered headless makes a real picture: a PNG with many colours.
TEST(Screenshot, GalleryRendersHeadless) {
  const auto file = std::filesystem::temp_directory_path() / "pd-gallery-smoke.png";
  // A picture left by an earlier run would otherwise satisfy the existence check.
  std::filesystem::remove(file);
  {
    engine::testing::Harness h;
    auto* render = h.engine().GetSystem<RenderSystem>();
    render->screenshots().Add({"Gallery", 1.0, file.string()});
    h.LoadScene("Gallery");
    // Taken after loading, so frames drawn while the scene loads don't count.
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
  // Every seventh pixel each way is enough. The mask keeps the top four bits of each channel, so
  // 0x12 and 0x1F count as one shade.
  for (int y = 0; y < png->h; y += 7)
    for (int x = 0; x < png->w; x += 7) colours.insert(PixelAt(png.get(), x, y) & 0xF0F0F0);
  EXPECT_GE(colours.size(), 12u);
  std::filesystem::remove(file);
}
