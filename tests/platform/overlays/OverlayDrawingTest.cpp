/*
 * Renders dialogs and toasts into a captured surface and checks sampled pixels, along with the
 * layouts that say where to sample. Most positions come from the layout the overlay itself
 * computed, scaled by its dp, so the checks hold without fixed coordinates. A frame is usually run
 * after a change so the overlay can take it up before the capture. Other tests skip the pixels and
 * check scaling, wrapping, stacking and glyph coverage from the layout alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/DialogLayout.h"
#include "tests/support/platform/OverlayFixture.h"

using engine::Rect;

namespace {

struct Rgb {
  int r, g, b;
};

// Reads one pixel as RGB, dropping the fraction of the coordinates. The pitch is in bytes, so the
// row is found on a byte pointer before the cast to 32-bit pixels. There is no bounds check: the
// point must lie on the surface.
Rgb At(const engine::SurfacePtr& s, float fx, float fy) {
  const int x = static_cast<int>(fx), y = static_cast<int>(fy);
  const Uint32 p =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  Uint8 r, g, b;
  SDL_GetRGB(p, s->format, &r, &g, &b);
  return {r, g, b};
}

// Compares each channel on its own, so a small rounding difference from blending does not fail a
// test.
bool Near(Rgb c, Rgb want, int tolerance = 3) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
         std::abs(c.b - want.b) <= tolerance;
}

// Pixels in `r` that are mostly green-blue (the buttons' teal) rather than grey.
int TealPixels(const engine::SurfacePtr& s, Rect r) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      const Rgb c = At(s, static_cast<float>(x), static_cast<float>(y));
      // Green must beat red by more than 60 and blue must beat it by more than 50. A pixel of (0,
      // 150, 136) counts, while any grey has equal channels and does not. This also leaves out the
      // paler edge pixels of the glyphs.
      n += c.g > c.r + 60 && c.b > c.r + 50;
    }
  return n;
}

}  // namespace

class OverlayDrawingTest : public OverlayTest {
 protected:
  engine::SurfacePtr Capture() { return E().GetSystem<engine::RenderSystem>()->Capture(); }
  void ShowTwo() {
    D().ShowDialog(
        "Notice", "Update now?", "OK", "Cancel", [] {}, [] {});
  }
};

TEST_F(OverlayDrawingTest, ADialogDimsTheScreenOnceAndDrawsOverTheFullBlackFade) {
  ShowTwo();
  h->RunFrames(1);
  const auto& l = *D().layout();
  const float inset = 6 * l.dp;  // on the card, clear of corners and text
  auto shot = Capture();
  EXPECT_TRUE(Near(At(shot, 5, 5), {102, 102, 102}));  // white under a 60 % dim
  EXPECT_TRUE(Near(At(shot, l.card.x + inset, l.card.y + inset), {255, 255, 255}));
  EXPECT_GT(TealPixels(shot, l.buttons[0].at), 20);
  EXPECT_GT(TealPixels(shot, l.buttons[1].at), 20);

  // A second dialog: still one dim, over the first one's card.
  D().ShowDialog("", "Second", "OK", {});
  h->RunFrames(1);
  shot = Capture();
  // Dimming twice would leave 255 × 0.4 × 0.4, about 41, instead of 102.
  EXPECT_TRUE(Near(At(shot, 5, 5), {102, 102, 102}));

  E().CreateObject("Fade", nullptr)->AddComponent<ScreenCover>();
  h->RunFrames(1);
  shot = Capture();
  // Fetched again because the layout now wanted is that of the second dialog. The corner turns
  // black while the card stays white, which shows that the cover hides the game and the dim but
  // not the dialog.
  const auto& top = *D().layout();
  EXPECT_TRUE(Near(At(shot, 5, 5), {0, 0, 0}));
  EXPECT_TRUE(Near(At(shot, top.card.x + inset, top.card.y + inset), {255, 255, 255}));
  EXPECT_GT(TealPixels(shot, top.buttons[0].at), 20);
}

TEST_F(OverlayDrawingTest, AHeldButtonIsHighlightedWhileThePointerIsOnIt) {
  ShowTwo();
  h->RunFrames(1);
  const Rect ok = D().layout()->buttons[0].at;
  const float x = ok.x + 3 * D().layout()->dp, y = ok.y + ok.height / 2;  // left of the label
  EXPECT_TRUE(Near(At(Capture(), x, y), {255, 255, 255}));
  h->PointerDown(Centre(ok));
  const Rgb held = At(Capture(), x, y);
  // The highlight is a tint: red drops below the white of the card and green stays above red, so a
  // plain grey would not pass.
  EXPECT_LT(held.r, 235);
  EXPECT_GT(held.g, held.r);
  h->PointerMove({5, 5});
  EXPECT_TRUE(Near(At(Capture(), x, y), {255, 255, 255}));
}

TEST_F(OverlayDrawingTest, AToastFadesInOverTheFadeAndGoesAway) {
  // A white cover gives a known background, against which the dark pill stands out and its absence
  // can be seen later.
  E().CreateObject("Fade", nullptr)->AddComponent<ScreenCover>()->color = {1, 1, 1, 1};
  platform->toasts().Show("Press back again to quit", false);
  h->RunFrames(1);
  EXPECT_LT(T().opacity(), 0.1f);
  h->RunSeconds(platform::ToastOverlay::kFadeInSeconds);
  EXPECT_FLOAT_EQ(T().opacity(), 1);
  const auto& l = *T().layout();
  auto shot = Capture();
  // Taken 2 dp below the pill's top edge, halfway across, to stay above the text.
  const Rgb pill = At(shot, l.pill.x + l.pill.width / 2, l.pill.y + 2 * l.dp);
  EXPECT_LT(pill.r, 80);
  EXPECT_TRUE(Near(At(shot, l.pill.x - 4, l.pill.y), {255, 255, 255}));
  int white = 0;
  // Walks one row through the middle of the text and counts bright pixels. The pill is dark there,
  // so more than 10 of them means that glyphs were drawn.
  for (float x = l.text.at.x; x < l.text.at.x + l.text.at.width; ++x)
    white += At(shot, x, l.text.at.y + l.text.at.height / 2).r > 200;
  EXPECT_GT(white, 10);

  using platform::ToastOverlay;
  // Half the fade-out left.
  h->RunSeconds(ToastOverlay::kShortSeconds - ToastOverlay::kFadeInSeconds -
                ToastOverlay::kFadeOutSeconds / 2);
  EXPECT_GT(T().opacity(), 0);
  EXPECT_LT(T().opacity(), 1);
  // Half the fade-out was left, so a whole one runs past the end of the toast.
  h->RunSeconds(ToastOverlay::kFadeOutSeconds);
  EXPECT_FALSE(T().current());
  EXPECT_TRUE(
      Near(At(Capture(), l.pill.x + l.pill.width / 2, l.pill.y + 2 * l.dp), {255, 255, 255}));
}

// Dialogs and toasts size themselves by the screen's short side, taken as 360 dp.
TEST_F(OverlayDrawingTest, DialogAndToastScaleAlikeByTheShortSide) {
  // The expected dp is the shorter side over 360, whichever way the screen is turned: 720 / 360 =
  // 2 for both 1280x720 and 720x1280, 1440 / 360 = 4, and 768 / 360 is about 2.13.
  struct Size {
    int w, h;
    float dp;
  } sizes[] = {{1280, 720, 2}, {720, 1280, 2}, {2560, 1440, 4}, {1024, 768, 768 / 360.f}};
  for (auto s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    StartAt(s.w, s.h);
    ShowTwo();
    platform->toasts().Show("Saved", false);
    h->RunFrames(1);
    ASSERT_NE(D().layout(), nullptr);
    ASSERT_NE(T().layout(), nullptr);
    EXPECT_FLOAT_EQ(D().layout()->dp, s.dp);
    EXPECT_FLOAT_EQ(T().layout()->dp, s.dp);
  }
}

TEST_F(OverlayDrawingTest, HeadlessFramesDrawNothingForTheOverlays) {
  auto* render = E().GetSystem<engine::RenderSystem>();
  // The count is compared before and after rather than with zero, so frames drawn during start-up
  // would not matter.
  const uint64_t before = render->framesDrawn();
  ShowTwo();
  platform->toasts().Show("hello", false);
  h->RunSeconds(1);
  EXPECT_EQ(render->framesDrawn(), before);
}

// The card stays on the screen and its text inside the card, whatever the text.
TEST_F(OverlayDrawingTest, LongTextWrapsInsideTheCardAndLongLabelsStack) {
  std::string longMessage;
  // Sixty copies of a 39-character sentence make 2340 characters with no line break of their own,
  // so the lines must come from wrapping.
  for (int i = 0; i < 60; ++i) longMessage += "The connection to the server was lost. ";
  struct Case {
    int w, h;
    std::string message, ok, cancel;
    bool stacked;
  } cases[] = {
      {1280, 720, "Short.\nTwo lines.", "OK", "Cancel", false},
      {1024, 768, longMessage, "OK", "Cancel", false},
      {2560, 1440, longMessage, "Download the new version now", "Remind me later, please", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w));
    StartAt(c.w, c.h);
    D().ShowDialog("Notice", c.message, c.ok, c.cancel, {}, {});
    const auto& l = *D().layout();
    EXPECT_GE(l.card.y, 0);
    EXPECT_LE(l.card.y + l.card.height, c.h);
    EXPECT_GE(l.message.layout.lines.size(), 2u);
    EXPECT_LE(l.message.at.x + l.message.at.width, l.card.x + l.card.width);
    // The first button is a valid lower bound for the message in both arrangements: it is the
    // upper one when stacked, and otherwise shares its row with the second.
    EXPECT_LE(l.message.at.y + l.message.at.height, l.buttons[0].at.y);
    EXPECT_EQ(l.stacked, c.stacked);
    if (c.stacked) {
      EXPECT_LT(l.buttons[0].at.y, l.buttons[1].at.y);  // OK on top
    }
    for (const auto& b : l.buttons) {
      EXPECT_GE(b.label.at.x, l.card.x);
      EXPECT_LE(b.label.at.x + b.label.at.width, l.card.x + l.card.width);
    }
  }
}

// Every glyph of each language the game ships finds a face that has it.
TEST_F(OverlayDrawingTest, TextOfEveryLanguageFindsItsGlyphs) {
  struct Case {
    const char* language;
    const char* title;
    const char* message;
    const char* ok;
  } cases[] = {
      {"ko", "마케팅 정보 수신 동의",
       "서비스와 관련된 할인 이벤트 안내,\n고객 혜택 정보를 받으시겠습니까?", "동의함"},
      {"ja", "お知らせ", "新しいバージョンがあります。\n更新してください。", "はい"},
      {"zh", "通知", "网络连接失败。\n请稍后再试。", "确定"},
      {"ru", "Уведомление", "Доступна новая версия.\nОбновите игру.", "Отмена"},
      {"es", "Aviso", "¿Actualizar ahora?\nÑandú", "Sí"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    StartAt(1280, 720, c.language);
    D().ShowDialog(c.title, c.message, c.ok, {});
    const auto& l = *D().layout();
    // Each message has one line break, so exactly two lines means that the break was kept and
    // neither half had to wrap.
    EXPECT_EQ(l.message.layout.lines.size(), 2u);
    auto& fonts = E().GetSystem<engine::RenderSystem>()->fonts();
    for (const platform::OverlayText* t : {&l.title, &l.message, &l.buttons[0].label}) {
      ASSERT_FALSE(t->empty());
      for (const auto& line : t->layout.lines)
        for (const auto& run : line.runs) {
          // A run is a stretch of text drawn with one face, and a negative index means that no
          // face was found. It must be ruled out before the index is used to fetch the face below.
          ASSERT_GE(run.face, 0) << run.text;
          // The text is UTF-8, so it is decoded to code points first; a single byte of a Korean or
          // Russian letter would mean nothing to the font.
          for (char32_t cp : engine::TextLayout::Decode(run.text)) {
            if (cp == U' ') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.face(run.face).probe.get(), cp))
                << static_cast<uint32_t>(cp);
          }
        }
    }
  }
}

// Covers letters beyond ASCII, which a byte-wise toupper would miss: Cyrillic and accented Latin
// change, while Hangul and Kana have no case and must come back as they went in.
TEST(DialogLayoutTest, ButtonLabelsAreShownInCapitals) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ok", "OK"},     {"Cancel", "CANCEL"},       {"Отмена", "ОТМЕНА"},
      {"ещё", "ЕЩЁ"},   {"sí, ñandú", "SÍ, ÑANDÚ"}, {"확인", "확인"},
      {"はい", "はい"}, {"łódź", "ŁÓDŹ"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::DialogLayout::Capitals(c.in), c.out) << c.in;
}
