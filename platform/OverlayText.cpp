/*
 * Chooses a font family, lays text out for an overlay, trims it to a height and fingerprints the
 * result. Make builds the style, the layout and the box at the origin. KeepLinesWithin may then
 * shorten the layout and shrink the box with it, so Stamp belongs after the trimming.
 */
#include "platform/OverlayText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace platform {

std::string OverlayText::FamilyFor(std::string_view language, std::string_view country) {
  if (language == "ko") return "Noto Sans CJK KR";
  if (language == "zh")
    return country == "TW" || country == "HK" || country == "MO" ? "Noto Sans CJK TC"
                                                                 : "Noto Sans CJK SC";
  return "Noto Sans CJK JP";
}

float OverlayText::PixelsPerDp(int width, int height) {
  // A 1080 x 1920 screen gives 1080 / 360 = 3 pixels per dp. The floor of 1 keeps the scale above
  // zero for a window without size.
  return static_cast<float>(std::max(1, std::min(width, height))) / 360.f;
}

OverlayText OverlayText::Make(engine::FontLibrary& fonts, std::string_view text,
                              const std::string& family, float px, bool bold, float wrap,
                              int align) {
  OverlayText t;
  t.style.family = family;
  t.style.bold = bold;
  t.style.px = std::max(1, static_cast<int>(std::lround(px)));
  t.style.wrapWidth = std::max(1.f, std::floor(wrap));
  t.style.align = align;
  if (!text.empty()) t.layout = engine::TextLayout::Build(fonts, text, t.style);
  // Rounded up with two spare pixels: a layout 100.2 wide gets a box 103 wide. Empty text keeps
  // the default box.
  if (!t.empty()) t.at = {0, 0, std::ceil(t.layout.width) + 2, std::ceil(t.layout.height)};
  return t;
}

void OverlayText::KeepLinesWithin(float maxHeight) {
  auto& l = layout;
  if (l.lines.empty() || l.height <= maxHeight) return;
  // What the height holds beyond the line steps and the first ascent. With height 70, step 20,
  // ascent 22 and three lines it is 70 - 40 - 22 = 8, so two lines need 20 + 22 + 8 = 50.
  const float descent =
      l.height - l.lineStep * static_cast<float>(l.lines.size() - 1) - static_cast<float>(l.ascent);
  auto heightOf = [&](size_t n) {
    return n == 0 ? 0.f
                  : l.lineStep * static_cast<float>(n - 1) + static_cast<float>(l.ascent) + descent;
  };
  size_t n = l.lines.size();
  while (n > 0 && heightOf(n) > maxHeight) --n;
  l.lines.resize(n);
  l.width = 0;
  for (auto& line : l.lines) l.width = std::max(l.width, line.width);
  l.height = heightOf(n);
  at.width = n == 0 ? 0 : std::ceil(l.width) + 2;
  at.height = std::ceil(l.height);
}

uint64_t OverlayText::Stamp() const {
  std::string key = style.family + "|" + std::to_string(style.px) + (style.bold ? "b" : "r") +
                    std::to_string(style.align) + "|" + std::to_string(std::lround(layout.width)) +
                    "|" + std::to_string(layout.lines.size());
  for (const auto& line : layout.lines) {
    key += '\n';
    for (const auto& run : line.runs) key += std::to_string(run.face) + ":" + run.text + "\x1f";
  }
  // Setting the lowest bit means a stamp is never 0.
  return std::hash<std::string>()(key) | 1;
}

}  // namespace platform
