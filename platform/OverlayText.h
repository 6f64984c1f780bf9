#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

namespace platform {

// A piece of text of the desktop's native overlays: laid out once for a screen size and drawn
// from the texture its layout renders, at whole pixels.
struct OverlayText {
  engine::TextStyle style;
  engine::TextLayout layout;
  engine::Rect at;  // the rendered text's full box, output pixels (origin top-left, y down)

  bool empty() const { return layout.lines.empty(); }

  // The family a phone of that language and region shows its system text in. Its Latin,
  // Greek and Cyrillic look like a phone's; anything it lacks comes from the font chain.
  static std::string FamilyFor(std::string_view language, std::string_view country);
  // Pixels per dp on a screen of that size: its short side counts as a phone's 360 dp, so an
  // overlay keeps its proportions at any size.
  static float PixelsPerDp(int width, int height);
  // `text` at `px` pixels, wrapped at `wrap` pixels (line breaks kept), aligned 0 left,
  // 1 centre, 2 right; placed at the origin.
  static OverlayText Make(engine::FontLibrary& fonts, std::string_view text,
                          const std::string& family, float px, bool bold, float wrap, int align);
  // Keeps the first lines that fit in `maxHeight` pixels.
  void KeepLinesWithin(float maxHeight);
  // What the rendered texture depends on.
  uint64_t Stamp() const;
};

}  // namespace platform
