/*
 * Exercises how resources get from files to sprites, atlases and laid-out text, and what happens
 * when the input is bad. The resource tests write files into a temporary folder, point a headless
 * engine at it and then load by path without extension, counting log lines to see that a failure
 * is reported once. The text tests take the font library from the running render system, build
 * layouts and look at their lines, runs and faces. A harness has to exist before
 * Resources::Current or the fonts are used.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <typeindex>

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/RenderFixture.h"

using namespace engine;

namespace {

engine::EngineConfig WithResources(const std::string& dir) {
  auto c = engine::testing::Harness::DefaultConfig();
  c.resourceDir = dir;
  return c;
}

}  // namespace

// Missing or malformed sprites, atlases and text sprites: one log line naming the path, an
// empty slot on screen, no crash; asking again logs nothing more.
TEST(BadInput, BrokenResourcesLogOnceAndDrawNothing) {
  // Declared before the harness, so it is destroyed after it and the folder outlives the engine
  // that reads from it.
  TempResources res;
  res.Write("Bad/broken.svg", "<svg viewBox=\"0 0 10\"><rect");
  res.Write("Bad/notsvg.svg", "hello");
  res.Write("Bad/garbage.png", "not a png at all");
  res.Write("Bad/text.json", "{\"text\": 5}");
  res.Write("Bad/atlas.json", "[1, 2");
  res.Write("Good/dot.png.json", "{\"pivot\": [0, 2]}");
  {
    SurfacePtr dot(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(dot.get(), nullptr, 0xFFFFFFFF);
    ASSERT_EQ(IMG_SavePNG(dot.get(), (res.path() + "/Good/dot.png").c_str()), 0);
  }
  engine::testing::Harness h(WithResources(res.path()));
  GameObject* cam = h.engine().CreateObject("Camera", nullptr);
  cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  for (const char* path : {"Bad/broken", "Bad/notsvg", "Bad/garbage", "Bad/text", "Bad/missing"}) {
    GameObject* g = h.engine().CreateObject(path, nullptr);
    g->AddComponent<SpriteRenderer>()->sprite = Asset<Sprite>(std::string(path));
    g->AddComponent<SpriteRenderer>()->sprite = Asset<Sprite>(std::string(path));  // asked twice
  }
  // A malformed atlas still loads as an object, just one without sprites, so callers can ask it
  // for names without a null check on the atlas itself.
  auto atlas = Resources::Load<SpriteAtlas>("Bad/atlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->GetSprite("anything"), nullptr);
  h.RunFrames(1);
  auto shot = h.engine().GetSystem<RenderSystem>()->Capture();
  ASSERT_TRUE(shot);
  // The camera's black background must show through in the centre; a placeholder drawn there for a
  // broken sprite would change this pixel.
  EXPECT_EQ(PixelAt(shot.get(), 640, 360), 0x000000u);
  // The quotes are part of the search text, so only lines naming exactly this path are counted.
  // Each sprite path was requested by two renderers and must still give one line.
  for (const char* path :
       {"Bad/broken", "Bad/notsvg", "Bad/garbage", "Bad/text", "Bad/missing", "Bad/atlas"})
    EXPECT_EQ(Log::Count(std::string("'") + path + "'"), 1) << path;
  // Atlases by name: a map, or a list named after the files.
  res.Write("Good/atlas.json", R"({"sprites": {"spot": "Good/dot"}})");
  res.Write("Good/list.json", R"({"sprites": ["Good/dot", "Bad/missing"]})");
  ASSERT_TRUE(Resources::Load<SpriteAtlas>("Good/atlas")->GetSprite("spot"));
  auto list = Resources::Load<SpriteAtlas>("Good/list");
  // A list entry is named by the last part of its path, so "Good/dot" becomes "dot". A name stays
  // listed even when its sprite can't be loaded; GetSprite then returns null for it.
  EXPECT_EQ(list->names(), (std::vector<std::string>{"dot", "missing"}));
  EXPECT_TRUE(list->GetSprite("dot"));
  EXPECT_EQ(list->GetSprite("missing"), nullptr);
  // A good PNG with a sidecar pivot (its bottom-left corner).
  auto dot = Resources::Load<Sprite>("Good/dot");
  ASSERT_TRUE(dot && dot->valid());
  // Two pixels make 0.02 units, which is 100 pixels to a unit. The sidecar pivot [0, 2] counts
  // down from the top left, so it falls on the bottom left corner and the bounds begin at (0, 0).
  EXPECT_EQ(dot->bounds(), (Rect{0, 0, 0.02f, 0.02f}));
}

// The size and border of a vector sprite come from its root element's attributes.
TEST(SvgHeader, SizeAndBorderComeFromTheRootAttributes) {
  struct Case {
    const char* root;
    float width, height;  // 0: refused
    float border0;
  };
  // The accepted rows cover single quotes, commas, a px suffix and padding around a number. Of the
  // border only the first value is compared, 4 in "4 5 6 7". The third size row guards against
  // matching inside a longer name: stroke-width="3" must not be taken for the width of 30, just as
  // data-width must not count as a width at all. A unit such as cm, a zero extent and an unclosed
  // quote are all refused.
  const Case cases[] = {
      {R"(viewBox="0 0 40 20")", 40, 20, 0},
      {R"(viewBox='0,0,40,20' data-border="4 5 6 7")", 40, 20, 4},
      {R"(width="120px" height=" 60 ")", 120, 60, 0},
      {R"(stroke-width="3" width="30" height="10")", 30, 10, 0},
      {R"(width="5cm" height="5cm")", 0, 0, 0},
      {R"(data-width="30" data-height="10")", 0, 0, 0},
      {R"(viewBox="0 0 0 20")", 0, 0, 0},
      {R"(viewBox="0 0 40 20)", 0, 0, 0},
  };
  engine::testing::Harness h;
  for (const Case& c : cases) {
    std::string error;
    auto s = Sprite::FromSvg("t",
                             std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.root +
                                 "><rect width=\"1\" height=\"1\"/></svg>",
                             error);
    // A refused header gives a null sprite, so the loop moves on before anything dereferences it.
    if (c.width == 0) {
      EXPECT_FALSE(s) << c.root;
      continue;
    }
    ASSERT_TRUE(s) << c.root << ": " << error;
    EXPECT_FLOAT_EQ(s->width(), c.width) << c.root;
    EXPECT_FLOAT_EQ(s->height(), c.height) << c.root;
    EXPECT_FLOAT_EQ(s->border()[0], c.border0) << c.root;
  }
}

// Warming loads on another thread what a later Load then finds; what fails there is left
// for Load, which reports it once, as without warming.
TEST(Warming, LoadFindsWarmedSpritesAndReportsWhatFailedThere) {
  TempResources res;
  res.Write("Parts/good.svg", R"(<svg viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)");
  res.Write("Parts/sub/other.svg", R"(<svg viewBox="0 0 4 4"><rect width="4" height="4"/></svg>)");
  res.Write("Parts/broken.svg", "hello");
  engine::testing::Harness h(WithResources(res.path()));
  Resources& r = Resources::Current();
  const auto paths = r.ListFolder<Sprite>("Parts");
  // Paths come back sorted, without extension and with subfolders included; the broken file is
  // listed too, since listing doesn't parse anything.
  EXPECT_EQ(paths, (std::vector<std::string>{"Parts/broken", "Parts/good", "Parts/sub/other"}));
  // A path that climbs out of the resource folder lists nothing.
  EXPECT_TRUE(r.ListFolder<Sprite>("../outside").empty());
  Resources::Warm<Sprite>(paths);
  // Warming runs on another thread, so the cache can be examined only after this call has waited
  // for it.
  r.FinishWarming();
  const std::type_index type(typeid(Sprite));
  auto warmed = std::static_pointer_cast<Sprite>(r.Cached(type, "Parts/good"));
  ASSERT_TRUE(warmed);
  // The same pointer is expected, not an equal sprite: Load must hand out the warmed object
  // instead of parsing the file again.
  EXPECT_EQ(Resources::Load<Sprite>("Parts/good"), warmed);
  EXPECT_TRUE(r.Cached(type, "Parts/sub/other"));
  EXPECT_FALSE(r.Cached(type, "Parts/broken"));
  EXPECT_EQ(Log::Count("'Parts/broken'"), 0) << "warming must stay quiet";
  // A failed Load returns a sprite object that is not valid, not null, which is why it can be
  // dereferenced here. This call is also the one that writes the log line counted next.
  EXPECT_FALSE(Resources::Load<Sprite>("Parts/broken")->valid());
  EXPECT_EQ(Log::Count("'Parts/broken'"), 1);
}

TEST(Text, EveryScriptFindsAFaceThatHasItsGlyphs) {
  engine::testing::Harness h;
  FontLibrary& fonts = h.engine().GetSystem<RenderSystem>()->fonts();
  // With no face at all the glyph checks below would tell nothing about fallback, so the test
  // stops here.
  ASSERT_GT(fonts.ChainFor("", false).size(), 0u) << "no fonts installed";
  const char* samples[] = {"Detective",      "Детектив", "탐정 놀이",
                           "たんていごっこ", "侦探游戏", "Español, Português"};
  TextStyle style;
  style.px = 32;
  for (const char* s : samples) {
    TextLayout layout = TextLayout::Build(fonts, s, style);
    ASSERT_EQ(layout.lines.size(), 1u) << s;
    for (auto& run : layout.lines[0].runs) {
      // A run is a stretch of text drawn with one face, so each of its code points is looked up in
      // that face. Spaces are skipped.
      for (char32_t c : TextLayout::Decode(run.text)) {
        if (c == U' ') continue;
        EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.face(run.face).probe.get(), c))
            << s << " U+" << std::hex << static_cast<uint32_t>(c);
      }
    }
    EXPECT_GT(layout.width, 0) << s;
    EXPECT_TRUE(layout.Render(fonts, style)) << s;
  }
  // Glyphs no face has, and bytes that are not UTF-8: drawn with a fallback, never a crash.
  for (const char* s :
       {"\xEE\x80\x80 private", "\xF4\x8F\xBF\xBF", "bad \xC3 byte \xFF", "\xE0\x80\x80"}) {
    // For these inputs only a single line and a Render call that returns are required; whether
    // anything visible results is left open.
    TextLayout layout = TextLayout::Build(fonts, s, style);
    EXPECT_EQ(layout.lines.size(), 1u);
    layout.Render(fonts, style);
  }
}

TEST(Text, WrapsToWidthAndBreaksLinesWhereAsked) {
  engine::testing::Harness h;
  FontLibrary& fonts = h.engine().GetSystem<RenderSystem>()->fonts();
  TextStyle style;
  style.px = 24;
  // The limit is in pixels and stays in force for all three texts below.
  style.wrapWidth = 200;
  TextLayout wrapped = TextLayout::Build(
      fonts, "The detective looks for the suspect who wears the striped shirt", style);
  EXPECT_GE(wrapped.lines.size(), 3u);
  for (auto& line : wrapped.lines) EXPECT_LE(line.width, 200);
  // Ideographs break between any two characters.
  TextLayout han = TextLayout::Build(fonts, "侦探游戏侦探游戏侦探游戏侦探游戏", style);
  EXPECT_GE(han.lines.size(), 2u);
  for (auto& line : han.lines) EXPECT_LE(line.width, 200);
  // One word longer than the line is cut, not lost.
  TextLayout word = TextLayout::Build(fonts, "Supercalifragilisticexpialidocious", style);
  // Joining the runs of every line must give back the word exactly, so cutting may neither drop a
  // letter nor insert a hyphen.
  std::string joined;
  for (auto& line : word.lines)
    for (auto& run : line.runs) joined += run.text;
  EXPECT_EQ(joined, "Supercalifragilisticexpialidocious");

  // A label turns backslash-n into a line break only when asked.
  GameObject* c = h.engine().CreateObject("Canvas", nullptr);
  c->AddComponent<Canvas>();
  GameObject* g = h.engine().CreateObject("Text", &c->transform());
  auto* label = g->AddComponent<Label>();
  // In C++ source this is a backslash followed by the letter n, two characters, not a line break.
  label->text = "first\\nsecond";
  label->wrap = false;
  EXPECT_EQ(label->displayText(), "first\\nsecond");
  const float oneLine = label->preferredHeight();
  label->escapedNewlines = true;
  EXPECT_EQ(label->displayText(), "first\nsecond");
  // Two lines need not be exactly twice as high as one, so 1.8 times is enough to show that the
  // second line was counted.
  EXPECT_GT(label->preferredHeight(), oneLine * 1.8f);
  // Preferred width grows with the font size (what an underline is matched against).
  label->escapedNewlines = false;
  label->text = "read more";
  // Measured at the label's default size before it is set to 64. The expected ratio of 2 therefore
  // relies on that default being 32, and the tolerance allows for glyph widths that don't scale
  // exactly.
  const float w32 = label->preferredWidth();
  label->fontSize = 64;
  EXPECT_NEAR(label->preferredWidth() / w32, 2.0f, 0.15f);
}
