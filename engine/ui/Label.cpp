/*
 * Measures text and draws it from cached textures. Render looks up a texture by instance and by a
 * stamp of the text and its style, rasterises it only on a miss and while the frame has raster
 * time left, then places it by the anchor. The preferred sizes use the same stamp and layout, but
 * at the UI size and without wrapping, and keep their last result in mutable fields.
 */
#include "engine/ui/Label.h"

#include <chrono>
#include <cmath>
#include <functional>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_COMPONENT(Label);

namespace {

FontLibrary* Fonts() {
  if (!Engine::HasCurrent()) return nullptr;
  auto* rs = Engine::Current().GetSystem<RenderSystem>();
  return rs ? &rs->fonts() : nullptr;
}

uint64_t Mix(uint64_t h, uint64_t v) {
  return (h ^ v) * 0x100000001b3ull + (h >> 29);
}

}  // namespace

std::string Label::displayText() const {
  if (!escapedNewlines || text.find("\\n") == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

TextStyle Label::Style(int px, float wrapPx) const {
  TextStyle s;
  s.family = font;
  s.bold = bold;
  s.px = px;
  s.wrapWidth = wrapPx;
  s.lineSpacing = lineSpacing;
  // Anchors run three to a row, so the remainder is the column: MiddleRight is 5, and 5 % 3 gives
  // 2, the right one.
  s.align = static_cast<int>(alignment) % 3;
  return s;
}

// Whatever changes the pixels must be mixed in, or a stale texture is drawn. Colour is left out
// because it is applied at drawing, so a fade needs no new raster.
uint64_t Label::Stamp(int px, float wrapPx) const {
  uint64_t h = std::hash<std::string_view>()(text);
  h = Mix(h, std::hash<std::string_view>()(font));
  h = Mix(h, static_cast<uint64_t>(px));
  h = Mix(h, static_cast<uint64_t>(std::lround(wrapPx)));
  h = Mix(h,
          (bold ? 1u : 0u) | (escapedNewlines ? 2u : 0u) | (static_cast<uint64_t>(alignment) << 2));
  h = Mix(h, static_cast<uint64_t>(std::lround(lineSpacing * 1000)));
  return h | 1;  // never 0, which means "nothing measured"
}

float Label::preferredWidth() const {
  const uint64_t stamp = Stamp(fontSize, 0);
  if (stamp != measuredStamp_) {
    measuredWidth_ = measuredHeight_ = 0;
    if (FontLibrary* fonts = Fonts()) {
      TextLayout layout = TextLayout::Build(*fonts, displayText(), Style(fontSize, 0));
      measuredWidth_ = layout.width;
      measuredHeight_ = layout.height;
    }
    measuredStamp_ = stamp;
  }
  return measuredWidth_;
}

float Label::preferredHeight() const {
  // Called for its side effect: it refreshes both cached sizes.
  preferredWidth();
  return measuredHeight_;
}

void Label::Render(Renderer& r, const Affine2D& toScreen, float alpha) const {
  const Color c = drawColor(alpha);
  if (c.a <= 0 || text.empty()) return;
  // The lengths of the matrix axes are the pixels per UI unit under any rotation. Font size 32 at
  // a scale of 1.5 is rasterised at 48 pixels.
  const float sx = std::hypot(toScreen.a, toScreen.b), sy = std::hypot(toScreen.c, toScreen.d);
  const int px = static_cast<int>(std::lround(fontSize * sy));
  if (px < 1 || sx <= 0) return;
  const Rect area = rect();
  const float wrapPx = wrap ? area.width * sx : 0;
  const uint64_t stamp = Stamp(px, wrapPx);
  Renderer::Texture* t = r.FindOwned(GetInstanceID(), stamp);
  if (!t) {
    // Out of raster time, the label is skipped for this frame; nothing is stored, so a later
    // Render misses again and retries.
    if (!r.RasterTimeLeft()) {
      r.DeferRaster();
      return;
    }
    const auto started = std::chrono::steady_clock::now();
    const TextStyle style = Style(px, wrapPx);
    TextLayout layout = TextLayout::Build(r.fonts(), displayText(), style);
    SurfacePtr surface = layout.Render(r.fonts(), style);
    r.SpendRasterTime(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count());
    if (!surface) return;
    t = r.StoreOwned(GetInstanceID(), stamp, std::move(surface));
    if (!t) return;
  }
  // Back to UI units, because toScreen scales again when drawing: 96 texture pixels at scale 1.5
  // are 64 units.
  const float w = t->width / sx, h = t->height / sy;
  const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float x = col == 0   ? area.x
                  : col == 1 ? area.x + (area.width - w) * 0.5f
                             : area.x + area.width - w;
  // Here y grows upwards, so the upper row starts at the top edge less the text height.
  const float y = row == 0   ? area.y + area.height - h
                  : row == 1 ? area.y + (area.height - h) * 0.5f
                             : area.y;
  r.DrawTexturePart(*t, nullptr, toScreen, {x, y, w, h}, c);
}

}  // namespace engine
