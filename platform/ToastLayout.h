#pragma once
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/FontLibrary.h"
#include "platform/OverlayText.h"

namespace platform {

// Where a toast goes on a screen, in output pixels (origin top-left, y down): a dark pill
// centred near the bottom, its white text wrapped and centred. Sizes in dp of a phone whose
// short side is 360 dp, like the dialogs.
struct ToastLayout {
  int screenWidth = 0, screenHeight = 0;
  float dp = 1;
  engine::Rect pill;
  float cornerRadius = 0;
  OverlayText text;

  // `family`: the text's font family (OverlayText::FamilyFor).
  static ToastLayout Compute(engine::FontLibrary& fonts, const std::string& family,
                             std::string_view text, int width, int height);
};

}  // namespace platform
