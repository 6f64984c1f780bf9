#pragma once
#include <cstdint>

#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "platform/OverlayText.h"

namespace platform {

// Draws the desktop's native overlays in output pixels with the engine's renderer: flat fills,
// anti-aliased rounded rectangles and soft shadows made once per size, and text. Each shape or
// text keeps its texture in the renderer under an owner slot of its own, so a frame that draws
// what it drew before renders and uploads nothing.
class OverlayPainter {
 public:
  // Owner slots of the overlays' textures, clear of every object's id.
  static constexpr uint64_t kOwnerBase = 0x5D1Aull << 40;

  explicit OverlayPainter(engine::Renderer& r) : r_(r) {}

  void Fill(engine::Rect at, engine::Color c);
  // `area` but for `hole` (which something opaque covers next: the software renderer blends
  // every pixel it is given, so large overlays leave out what is painted over anyway).
  void FillAround(engine::Rect area, engine::Rect hole, engine::Color c);
  // Shapes and text take their colour into their texture; `opacity` fades them as drawn.
  void RoundedRect(uint64_t owner, engine::Rect at, float radius, engine::Color c,
                   float opacity = 1);
  // A shadow spreading `blur` pixels around a rounded rectangle, darkest at its edge; the part
  // inside `covered` is left out.
  void Shadow(uint64_t owner, engine::Rect at, float radius, float blur, engine::Color c,
              engine::Rect covered);
  void Text(uint64_t owner, const OverlayText& text, engine::Color c, float opacity = 1);

  // The shadow's pixels: `blur` (rounded up) pixels of margin around a w x h rectangle whose
  // corners round by `radius`. Alpha is the colour's times 1 inside the rectangle and
  // (1 - d / blur)^3 at a distance d outside it, at each pixel's centre.
  static engine::SurfacePtr ShadowRaster(int w, int h, float radius, float blur, engine::Color c);

 private:
  void Blit(engine::Renderer::Texture& t, SDL_Rect src, float x, float y, float opacity);

  engine::Renderer& r_;
};

}  // namespace platform
