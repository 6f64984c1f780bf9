#pragma once
#include <array>
#include <string>

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class FontLibrary;
struct TextStyle;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Text in its rectangle, drawn with the font chain so every script the game uses renders.
// Lines wrap at the rectangle's width when `wrap` is on; "\n" breaks a line, and so do the
// two characters backslash and n when `escapedNewlines` is on (texts from servers and the
// localisation table carry them). The text is rasterised at the size it is drawn.
class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }

  std::string text;
  std::string font;   // a font family; "" is the default face
  int fontSize = 32;  // UI units
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  bool escapedNewlines = false;

  void SetText(std::string t) { text = std::move(t); }
  // The text as drawn: escaped line breaks turned into real ones where asked.
  std::string displayText() const;
  // Width and height of the text on one line per paragraph, in UI units.
  float preferredWidth() const;
  float preferredHeight() const;

  void Render(Renderer& r, const Affine2D& toScreen, float alpha) const override;

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("bold", bold);
    v("color", color);
    v("alignment", alignment);
    v("wrap", wrap);
    v("lineSpacing", lineSpacing);
    v("escapedNewlines", escapedNewlines);
    v("raycastTarget", raycastTarget);
  }

 private:
  TextStyle Style(int px, float wrapPx) const;
  uint64_t Stamp(int px, float wrapPx) const;
  mutable uint64_t measuredStamp_ = 0;
  mutable float measuredWidth_ = 0, measuredHeight_ = 0;
};

template <>
struct EnumMembers<TextAnchor> {
  static constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> members{{
      {TextAnchor::UpperLeft, "UpperLeft"},
      {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},
      {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"},
      {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},
      {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"},
  }};
};

}  // namespace engine
