/*
 * Works out an alert dialog's geometry from its texts and the screen size, and finds the button
 * under a point. Compute fixes the card's width first, as the texts depend on it, then measures
 * the buttons, cuts the message to the height left over and places the parts from the top down.
 * Positions start out relative to the card, those of the buttons to their bar, and move onto the
 * screen once the card's height is known.
 */
#include "platform/DialogLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/DialogOverlay.h"

namespace platform {
namespace {

// A phone's alert dialog, in dp (text sizes in sp, taken equal to dp).
constexpr float kScreenMargin = 16;
constexpr float kMinWidth = 280, kMaxWidth = 560;
constexpr float kLandscapeShare = 0.65f, kPortraitShare = 0.95f;
constexpr float kPadding = 24;
constexpr float kTitleGap = 16, kTextBottom = 16;
constexpr float kCorner = 8;
constexpr float kTitleSize = 20, kMessageSize = 16, kButtonSize = 14;
constexpr float kBarPadding = 8, kButtonGap = 8, kStackGap = 4;
constexpr float kButtonHeight = 36, kButtonMinWidth = 64, kButtonInset = 8, kButtonTextInset = 6;

void Move(engine::Rect& r, float dx, float dy) {
  r.x += dx;
  r.y += dy;
}

// Maps one code point to one, so a letter without a single-letter capital here, such as the German
// sharp s, stays as it is.
char32_t Capital(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // Latin-1
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {  // Latin Extended-A: mostly upper/lower pairs
    // The lower-case letter is the odd one of a pair in some stretches and the even one in others:
    // 0x101 gives 0x100, but 0x13A gives 0x139. 0x138, 0x149 and 0x17F fit neither and stay.
    const bool oddLower = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool evenLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddLower && (c & 1)) return c - 1;
    if (evenLower && !(c & 1)) return c - 1;
    return c;
  }
  // Has to come before the Greek range, where subtracting 32 would give the unassigned 0x3A2.
  if (c == 0x3C2) return 0x3A3;                 // Greek final sigma
  if (c >= 0x3B1 && c <= 0x3C9) return c - 32;  // Greek
  if (c >= 0x430 && c <= 0x44F) return c - 32;  // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  // Lower case is odd in these stretches. 0x4C0 to 0x4CF is left out because the pairs there run
  // the other way round.
  const bool pairs =
      (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF);
  if (pairs && (c & 1)) return c - 1;
  return c;
}

}  // namespace

std::string DialogLayout::Capitals(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char32_t c : engine::TextLayout::Decode(utf8)) engine::TextLayout::Append(out, Capital(c));
  return out;
}

DialogLayout DialogLayout::Compute(engine::FontLibrary& fonts, const std::string& family,
                                   const NativeDialog& dialog, int width, int height) {
  DialogLayout d;
  d.screenWidth = width;
  d.screenHeight = height;
  const float w = static_cast<float>(std::max(1, width));
  const float h = static_cast<float>(std::max(1, height));
  const float dp = OverlayText::PixelsPerDp(width, height);
  d.dp = dp;
  d.cornerRadius = std::round(kCorner * dp);

  const float share = w >= h ? kLandscapeShare : kPortraitShare;
  // The share is held between the smallest and largest width, but the screen margin has the last
  // word. For 1080 x 1920 and a dp of 3, the share of 1026 lies within 840 to 1680, yet 1080 - 96
  // = 984 is less and wins.
  const float cardW = std::floor(
      std::min(w - 2 * kScreenMargin * dp, std::clamp(w * share, kMinWidth * dp, kMaxWidth * dp)));
  const float inner = cardW - 2 * kPadding * dp;

  // The text, top down.
  float y = kPadding * dp;
  d.title = OverlayText::Make(fonts, dialog.title, family, kTitleSize * dp, true, inner, 0);
  d.message = OverlayText::Make(fonts, dialog.message, family, kMessageSize * dp, false, inner, 0);
  const float titleGap = d.title.empty() || d.message.empty() ? 0 : std::round(kTitleGap * dp);

  // The buttons: one row from the right when they fit, else one per row.
  for (const auto& b : dialog.buttons) {
    Button button;
    button.label = OverlayText::Make(fonts, Capitals(b.label), family, kButtonSize * dp, true,
                                     cardW - 2 * (kBarPadding + kButtonInset) * dp, 1);
    // With a dp of 3, a label 100 pixels wide needs 148 and gets the minimum of 192; one of 200
    // gets 248.
    button.at.width =
        std::round(std::max(kButtonMinWidth * dp, button.label.at.width + 2 * kButtonInset * dp));
    button.at.height = std::round(
        std::max(kButtonHeight * dp, button.label.at.height + 2 * kButtonTextInset * dp));
    d.buttons.push_back(std::move(button));
  }
  float rowWidth = 0;
  for (size_t i = 0; i < d.buttons.size(); ++i)
    rowWidth += d.buttons[i].at.width + (i ? kButtonGap * dp : 0);
  d.stacked = rowWidth > cardW - 2 * kBarPadding * dp;
  float barHeight = 0;
  if (!d.buttons.empty()) {
    const float pad = std::round(kBarPadding * dp);
    if (d.stacked) {
      float by = pad;
      for (auto& b : d.buttons) {
        b.at.width = std::min(b.at.width, cardW - 2 * pad);
        b.at.x = cardW - pad - b.at.width;
        b.at.y = by;
        by += b.at.height + std::round(kStackGap * dp);
      }
      // The loop adds a gap after the last button too, which is taken off here. Two buttons 108
      // high at a dp of 3 give 24 + 108 + 12 + 108 + 24 = 276.
      barHeight = by - std::round(kStackGap * dp) + pad;
    } else {
      float right = cardW - pad, rowHeight = 0;
      for (auto& b : d.buttons) rowHeight = std::max(rowHeight, b.at.height);
      for (auto& b : d.buttons) {
        b.at.x = right - b.at.width;
        b.at.y = pad + std::round((rowHeight - b.at.height) / 2);
        right = b.at.x - std::round(kButtonGap * dp);
      }
      barHeight = rowHeight + 2 * pad;
    }
  }

  // A message too tall for the screen keeps the lines that fit.
  const float maxCard = h - 2 * kScreenMargin * dp;
  // y is still just the top padding here. The title and buttons keep their height and the message
  // alone gives way. This has to come before the placing below, which uses the message's final
  // height.
  const float fixed = y + d.title.at.height + titleGap + kTextBottom * dp + barHeight;
  d.message.KeepLinesWithin(std::max(0.f, maxCard - fixed));

  if (!d.title.empty()) {
    d.title.at.x = kPadding * dp;
    d.title.at.y = y;
    y += d.title.at.height + titleGap;
  }
  if (!d.message.empty()) {
    d.message.at.x = kPadding * dp;
    d.message.at.y = y;
    y += d.message.at.height;
  }
  y += kTextBottom * dp;
  // Without any text the gap below it goes as well, leaving the padding alone above the buttons.
  if (d.title.empty() && d.message.empty()) y = kPadding * dp;
  y = std::round(y);

  // Everything onto the screen, the card in the middle.
  const float cardH = y + barHeight;
  d.card = {std::round((w - cardW) / 2), std::round((h - cardH) / 2), cardW, cardH};
  for (OverlayText* t : {&d.title, &d.message}) {
    t->at.x = std::round(t->at.x);
    t->at.y = std::round(t->at.y);
    Move(t->at, d.card.x, d.card.y);
  }
  for (auto& b : d.buttons) {
    // Button positions count from the top of the bar, which lies y below the card's top. The label
    // is centred after the move, as it uses the button's screen position.
    Move(b.at, d.card.x, d.card.y + y);
    b.label.at.x = std::round(b.at.x + (b.at.width - b.label.at.width) / 2);
    b.label.at.y = std::round(b.at.y + (b.at.height - b.label.at.height) / 2);
  }
  return d;
}

int DialogLayout::ButtonAt(engine::Vec2 p) const {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].at.Contains(p)) return static_cast<int>(i);
  return -1;
}

}  // namespace platform
