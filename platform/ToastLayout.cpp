/*
 * Computes a toast's pill and text rectangles from the screen size. The text is wrapped and
 * measured first, because the pill takes its size from it; the text is then centred in the placed
 * pill.
 */
#include "platform/ToastLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kTextSize = 14;
constexpr float kPadX = 16, kPadY = 10, kMinHeight = 40, kMaxCorner = 20;
constexpr float kMaxWidth = 400, kScreenMargin = 24, kBottomOffset = 64;

}  // namespace

ToastLayout ToastLayout::Compute(engine::FontLibrary& fonts, const std::string& family,
                                 std::string_view text, int width, int height) {
  ToastLayout t;
  t.screenWidth = width;
  t.screenHeight = height;
  const float w = static_cast<float>(std::max(1, width));
  const float h = static_cast<float>(std::max(1, height));
  const float dp = OverlayText::PixelsPerDp(width, height);
  t.dp = dp;
  // With dp 1 and a width of 360 the pill may be min(360 - 48, 400) = 312 wide, so the text wraps
  // at 280.
  const float maxPill = std::min(w - 2 * kScreenMargin * dp, kMaxWidth * dp);
  t.text =
      OverlayText::Make(fonts, text, family, kTextSize * dp, false, maxPill - 2 * kPadX * dp, 1);
  t.text.KeepLinesWithin(h / 2);
  const float pillW = std::round(t.text.at.width + 2 * kPadX * dp);
  const float pillH = std::round(std::max(kMinHeight * dp, t.text.at.height + 2 * kPadY * dp));
  t.pill = {std::round((w - pillW) / 2), std::round(h - kBottomOffset * dp - pillH), pillW, pillH};
  // A 40 dp pill gets fully round ends of 20; a taller one keeps 20.
  t.cornerRadius = std::min(pillH / 2, std::round(kMaxCorner * dp));
  t.text.at.x = std::round(t.pill.x + (pillW - t.text.at.width) / 2);
  t.text.at.y = std::round(t.pill.y + (pillH - t.text.at.height) / 2);
  return t;
}

}  // namespace platform
