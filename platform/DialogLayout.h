#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/FontLibrary.h"
#include "platform/OverlayText.h"

namespace platform {

struct NativeDialog;

// Where an alert dialog's parts go on a screen, in output pixels (origin top-left, y down),
// whole pixels so that drawn text and corners stay sharp. The look follows a phone's alert
// dialog: a white card in the middle, a bold title, the message wrapped to the card, and the
// buttons as coloured capitals in a row at the bottom right, the first (OK) rightmost. Sizes
// are in dp of a phone whose short side is 360 dp, so the card keeps its proportions at any
// screen size.
struct DialogLayout {
  struct Button {
    engine::Rect at;  // the touch area, which also takes the press highlight
    OverlayText label;
  };

  int screenWidth = 0, screenHeight = 0;
  float dp = 1;  // pixels per dp
  engine::Rect card;
  float cornerRadius = 0;
  OverlayText title, message;
  std::vector<Button> buttons;  // in the dialog's order: OK, then cancel
  bool stacked = false;         // too wide for one row: one button per row, OK on top

  // `family`: the text's font family (OverlayText::FamilyFor).
  static DialogLayout Compute(engine::FontLibrary& fonts, const std::string& family,
                              const NativeDialog& dialog, int width, int height);

  // The button at a screen point, or -1.
  int ButtonAt(engine::Vec2 p) const;

  // Button labels are shown in capitals (Latin, Greek and Cyrillic; other scripts unchanged).
  static std::string Capitals(std::string_view utf8);
};

}  // namespace platform
