/*
 * Tests the queue that does rendering work ahead of need, and two pieces of rendering that must
 * come out exact. Queue pieces are keyed and run one per call, so the tests count calls and record
 * the order. Prepared text is compared byte for byte with text rendered from a fresh font library,
 * and shadows are compared with a direct calculation for every pixel.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "platform/OverlayPainter.h"
#include "platform/PrepareAhead.h"

namespace {

using platform::PrepareAhead;

TEST(PrepareAheadTest, RunsOnePieceAtATimeOldestFirstAndAWaitingKeyOnce) {
  PrepareAhead ahead;
  std::vector<std::string> ran;
  ahead.Add("a", [&] { ran.push_back("a"); });
  ahead.Add("b", [&] { ran.push_back("b"); });
  ahead.Add("a", [&] { ran.push_back("a twice"); });  // waiting already
  EXPECT_EQ(ahead.pending(), 2u);
  EXPECT_TRUE(ahead.RunOne());
  EXPECT_EQ(ran, std::vector<std::string>{"a"});
  // A key blocks a second piece only while the first one waits; after it has run, the same key
  // joins the end of the queue, behind b.
  ahead.Add("a", [&] { ran.push_back("a again"); });  // has run: caches may have let it go
  EXPECT_TRUE(ahead.RunOne());
  EXPECT_TRUE(ahead.RunOne());
  EXPECT_FALSE(ahead.RunOne());
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a again"}));
}

TEST(PrepareAheadTest, APieceThatThrowsIsDroppedAndTheNextStillRuns) {
  PrepareAhead ahead;
  bool ranNext = false;
  ahead.Add("bad", [] { throw std::runtime_error("no font"); });
  ahead.Add("next", [&] { ranNext = true; });
  // True means that a piece was taken from the queue, even though this one threw.
  EXPECT_TRUE(ahead.RunOne());
  EXPECT_TRUE(ahead.RunOne());
  EXPECT_TRUE(ranNext);
  EXPECT_EQ(ahead.pending(), 0u);
}

// A text rendered after its faces were prepared has exactly the pixels of one rendered cold:
// preparing fills caches and nothing else.
TEST(PrepareAheadTest, PreparedTextDrawsThePixelsOfColdText) {
  struct Case {
    std::string text, family;
    int px;
    bool bold;
  };
  const std::vector<Case> cases = {
      {"Settings", "", 36, true},
      {"\xEB\xA1\x9C\xEA\xB7\xB8\xEC\x9D\xB8 sign in", "", 25, false},      // Hangul and Latin
      {"\xE8\xA8\xAD\xE5\xAE\x9A \xE3\x81\x8B\xE3\x81\xAA", "", 23, true},  // Han and Kana
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine::TextStyle style;
    style.family = c.family;
    style.px = c.px;
    style.bold = c.bold;
    // Two separate libraries, so nothing prepared in the warm one can reach the cold one.
    engine::FontLibrary cold("ko"), warm("ko");
    PrepareAhead::Text(warm, c.text, style);
    auto a = engine::TextLayout::Build(cold, c.text, style).Render(cold, style);
    auto b = engine::TextLayout::Build(warm, c.text, style).Render(warm, style);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    // Rows are compared one by one over w × 4 bytes, because the pitch may include padding whose
    // content is not part of the picture.
    for (int y = 0; y < a->h; ++y)
      ASSERT_EQ(0, std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                               static_cast<Uint8*>(b->pixels) + y * b->pitch,
                               static_cast<size_t>(a->w) * 4))
          << "row " << y;
  }
}

// Every pixel of a shadow is its colour at the falloff of that pixel's centre, the inside
// (filled without measuring) included.
TEST(ShadowRasterTest, EveryPixelFollowsTheFalloffAtItsCentre) {
  struct Case {
    int w, h;
    float radius, blur;
  };
  const std::vector<Case> cases = {
      {556, 605, 21.7f, 24.8f}, {120, 40, 20, 7.5f}, {9, 9, 4.5f, 3}, {50, 30, 0, 12},
      {3, 200, 1, 1},           {80, 80, 60, 16},    {1, 1, 0, 2},
  };
  const engine::Color c{0, 0, 0, 0.35f};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + "x" + std::to_string(k.h));
    auto s = platform::OverlayPainter::ShadowRaster(k.w, k.h, k.radius, k.blur, c);
    ASSERT_TRUE(s);
    // The margin on each side is the blur rounded up to whole pixels. For the first case 24.8
    // gives 25, so the surface is 556 + 50 = 606 wide and 605 + 50 = 655 high.
    const int b = static_cast<int>(std::ceil(k.blur));
    ASSERT_EQ(s->w, k.w + 2 * b);
    ASSERT_EQ(s->h, k.h + 2 * b);
    // A radius cannot exceed half the shorter side: 60 on an 80x80 box becomes 40, a circle.
    const float radius = std::clamp(k.radius, 0.f, std::min(k.w, k.h) / 2.f);
    int wrong = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        // The rounded rectangle's signed distance at the pixel's centre.
        const float px = x + 0.5f - b, py = y + 0.5f - b;
        const float hx = k.w / 2.f, hy = k.h / 2.f;
        const float qx = std::fabs(px - hx) - (hx - radius),
                    qy = std::fabs(py - hy) - (hy - radius);
        const float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) +
                        std::min(std::max(qx, qy), 0.f) - radius;
        float coverage = 1;
        // Zero or less is inside and keeps full coverage. Outside, the coverage falls with the
        // cube of the remaining distance: with a blur of 12 and d = 5.5, f is about 0.542, its
        // cube about 0.159, and the alpha 0.159 × 0.35 × 255 rounds to 14.
        if (d > 0) {
          const float f = 1 - d / k.blur;
          coverage = f <= 0 ? 0.f : f * f * f;
        }
        const int want = static_cast<int>(std::lround(std::clamp(coverage, 0.f, 1.f) * c.a * 255));
        const Uint32 p =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        // Alpha sits in the top byte. The shadow is black, so the three colour bytes must be zero
        // everywhere, even where it is transparent.
        wrong += static_cast<int>(p >> 24) != want || (p & 0xFFFFFF) != 0;
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
