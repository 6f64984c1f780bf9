#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/SdlHandles.h"

namespace engine {

struct TextStyle {
  std::string family;  // "" is the default face
  bool bold = false;
  int px = 16;            // em size in pixels
  float wrapWidth = 0;    // pixels; 0 keeps each paragraph on one line
  float lineSpacing = 1;  // multiple of the natural line height
  int align = 0;          // 0 left, 1 centre, 2 right
};

// Text broken into lines and into runs of one face each, measured in pixels.
class TextLayout {
 public:
  struct Run {
    int face = -1;
    std::string text;  // UTF-8
    float x = 0;
  };
  struct Line {
    std::vector<Run> runs;
    float width = 0;
  };

  std::vector<Line> lines;
  float width = 0;   // widest line
  float height = 0;  // all lines, first ascent to last descent
  float lineStep = 0;
  int ascent = 0;

  static TextLayout Build(FontLibrary& fonts, std::string_view utf8, const TextStyle& style);
  // White glyphs on a transparent surface (straight alpha), or null for empty text.
  SurfacePtr Render(FontLibrary& fonts, const TextStyle& style) const;

  // Decodes UTF-8; malformed bytes come out as U+FFFD.
  static std::u32string Decode(std::string_view utf8);
  static void Append(std::string& out, char32_t cp);
};

}  // namespace engine
