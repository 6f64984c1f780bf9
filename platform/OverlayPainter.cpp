/*
 * Paints rectangles, rounded shapes, shadows and text in output pixels through the renderer.
 * Curved edges, shadows and glyphs are rasterised on the CPU and kept as textures under an owner
 * number and a stamp of what shaped their pixels. A draw first asks FindOwned for that pair and
 * only on a miss builds a surface and hands it to StoreOwned. Colour is part of the pixels and so
 * of the stamp, while opacity is applied at drawing time and leaves the texture valid. Shapes are
 * put together from pieces that do not overlap, since a translucent colour blended twice would
 * show as a darker patch.
 */
#include "platform/OverlayPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace platform {
namespace {

// Output pixels as the renderer's local space (y up).
constexpr engine::Affine2D kPixels{1, 0, 0, -1, 0, 0};

// Distance from a point to a rounded rectangle of size w x h at the origin (negative inside).
float RoundedDistance(float px, float py, float w, float h, float radius) {
  // The point is folded into one quadrant about the centre, and q is its offset from the centre of
  // that corner's arc. For a 20 x 20 square with radius 4, the point (20, 10) gives q = (4, -6)
  // and a distance of 4 - 4 = 0, on the edge; the centre gives -6 - 4 = -10. The radius must not
  // exceed half the shorter side.
  const float hx = w / 2, hy = h / 2;
  const float qx = std::fabs(px - hx) - (hx - radius), qy = std::fabs(py - hy) - (hy - radius);
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

Uint8 Byte(float v) {
  // Rounds to nearest, so 0.5 becomes 127.5 and then 128. Values outside 0 to 1 are clamped before
  // they could wrap.
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

// The top byte stays 0 for the caller to put a pixel's alpha in, as ARGB8888 lays it out.
Uint32 Rgb(engine::Color c) {
  return (static_cast<Uint32>(Byte(c.r)) << 16) | (static_cast<Uint32>(Byte(c.g)) << 8) | Byte(c.b);
}

// Colour baked into the pixels: the software renderer blends an unmodulated texture on its
// fast path, and a tinted one on a much slower one.
uint64_t ColourKey(engine::Color c) {
  return (static_cast<uint64_t>(Rgb(c)) << 8) | Byte(c.a);
}

uint64_t ShapeStamp(char kind, int w, int h, float radius, float blur, engine::Color c) {
  // Everything that changes the pixels has to be in this text, or a stale texture would be taken
  // for the right one. Radius and blur count in sixteenths of a pixel: 2.5 becomes 40.
  const std::string key = std::string(1, kind) + std::to_string(w) + "x" + std::to_string(h) + "r" +
                          std::to_string(std::lround(radius * 16)) + "b" +
                          std::to_string(std::lround(blur * 16)) + "c" +
                          std::to_string(ColourKey(c));
  return std::hash<std::string>()(key) | 1;
}

// Pixels of colour `c` whose alpha is `c.a` times `coverage(x, y)` at each pixel centre.
template <class F>
engine::SurfacePtr ShapeSurface(int w, int h, engine::Color c, F&& coverage) {
  engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return s;
  const Uint32 rgb = Rgb(c);
  for (int y = 0; y < h; ++y) {
    // Pitch is in bytes and may be more than w * 4, so rows are stepped in bytes before the cast.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.f, 1.f) * c.a;
      row[x] = (static_cast<Uint32>(Byte(a)) << 24) | rgb;
    }
  }
  return s;
}

// The same for a shape symmetric about the surface's centre whose coverage is whole inside
// `solid` (rectangles symmetric too): a quarter is measured, the rest mirrored. Pixel centres
// are halves, so a mirrored centre lands exactly on the same distances.
template <class F>
engine::SurfacePtr SymmetricSurface(int w, int h, engine::Color c, F&& coverage,
                                    std::array<SDL_Rect, 2> solid) {
  engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return s;
  const Uint32 rgb = Rgb(c);
  const Uint32 whole = (static_cast<Uint32>(Byte(c.a)) << 24) | rgb;
  auto rowAt = [&](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
  };
  auto inside = [&](int x, int y) {
    for (const SDL_Rect& r : solid)
      if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
  };
  // Rounding the halves up takes in the middle row and column of an odd size. At width 5, x runs
  // over 0, 1 and 2, mirrored to 4, 3 and 2.
  for (int y = 0; y < (h + 1) / 2; ++y) {
    Uint32* row = rowAt(y);
    for (int x = 0; x < (w + 1) / 2; ++x) {
      Uint32 p = whole;
      if (!inside(x, y)) {
        const float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.f, 1.f) * c.a;
        p = (static_cast<Uint32>(Byte(a)) << 24) | rgb;
      }
      row[x] = row[w - 1 - x] = p;
    }
    // The middle row is its own mirror, and memcpy must not be given overlapping memory.
    if (h - 1 - y != y) std::memcpy(rowAt(h - 1 - y), row, static_cast<size_t>(w) * 4);
  }
  return s;
}

}  // namespace

void OverlayPainter::Fill(engine::Rect at, engine::Color c) {
  // Callers pass pieces that may come out empty or negative and leave the check to this line.
  if (at.width > 0 && at.height > 0) r_.FillScreenRect(at, c);
}

void OverlayPainter::FillAround(engine::Rect area, engine::Rect hole, engine::Color c) {
  // The hole is cut to the area, and its far edges never come before its near ones. A hole lying
  // wholly outside therefore shrinks to nothing and the area is filled in full.
  const float top = std::clamp(hole.y, area.y, area.y + area.height);
  const float bottom = std::clamp(hole.y + hole.height, top, area.y + area.height);
  const float left = std::clamp(hole.x, area.x, area.x + area.width);
  const float right = std::clamp(hole.x + hole.width, left, area.x + area.width);
  // The top and bottom strips run the full width, the side ones only between them. For a 100 x 100
  // area with a 40 x 50 hole at (20, 30) they are 100 x 30, 100 x 20, 20 x 50 and 40 x 50.
  Fill({area.x, area.y, area.width, top - area.y}, c);
  Fill({area.x, bottom, area.width, area.y + area.height - bottom}, c);
  Fill({area.x, top, left - area.x, bottom - top}, c);
  Fill({right, top, area.x + area.width - right, bottom - top}, c);
}

void OverlayPainter::Blit(engine::Renderer::Texture& t, SDL_Rect src, float x, float y,
                          float opacity) {
  if (src.w <= 0 || src.h <= 0) return;
  const float w = static_cast<float>(src.w), h = static_cast<float>(src.h);
  // kPixels negates y, so the rectangle is given from -(y + h) up to -y. With y = 10 and h = 20,
  // local -30 to -10 lands on output rows 10 to 30.
  r_.DrawTexturePart(t, &src, kPixels, {x, -(y + h), w, h}, {1, 1, 1, opacity});
}

void OverlayPainter::RoundedRect(uint64_t owner, engine::Rect at, float radius, engine::Color c,
                                 float opacity) {
  const int w = static_cast<int>(std::lround(at.width)),
            h = static_cast<int>(std::lround(at.height));
  if (w <= 0 || h <= 0 || c.a * opacity <= 0) return;
  // Held to half the shorter side, so that the corners cannot overlap.
  const int rad = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(w, h) / 2);
  const float x = at.x, y = at.y, rf = static_cast<float>(rad);
  // Four corners cut from one disc, and three rectangles between them: no pixel twice.
  if (rad > 0) {
    // The stamp holds the disc's size, not the rectangle's, so a rectangle that is resized keeps
    // its corner texture while radius and colour stay the same.
    const uint64_t stamp = ShapeStamp('d', 2 * rad, 2 * rad, rf, 0, c);
    engine::Renderer::Texture* t = r_.FindOwned(owner, stamp);
    if (!t) {
      const float d = static_cast<float>(2 * rad);
      auto s = ShapeSurface(2 * rad, 2 * rad, c, [&](float px, float py) {
        // Gives an edge one pixel wide: a pixel centre on the outline is half covered, one half a
        // pixel inside is whole, one half a pixel outside is clear.
        return 0.5f - RoundedDistance(px, py, d, d, rf);
      });
      // The fills come later, so a failure here leaves out the whole rectangle, not just its
      // corners.
      if (!s || !(t = r_.StoreOwned(owner, stamp, std::move(s)))) return;
    }
    const float right = x + static_cast<float>(w - rad), bottom = y + static_cast<float>(h - rad);
    Blit(*t, {0, 0, rad, rad}, x, y, opacity);
    Blit(*t, {rad, 0, rad, rad}, right, y, opacity);
    Blit(*t, {0, rad, rad, rad}, x, bottom, opacity);
    Blit(*t, {rad, rad, rad, rad}, right, bottom, opacity);
  }
  // A full-height middle column and two side pieces between the corners. For 40 x 20 with radius 4
  // they are 32 x 20 and twice 4 x 12, which with four 4 x 4 corners make up the 800 pixels.
  engine::Color fill = c;
  fill.a *= opacity;
  Fill({x + rf, y, static_cast<float>(w - 2 * rad), static_cast<float>(h)}, fill);
  Fill({x, y + rf, rf, static_cast<float>(h - 2 * rad)}, fill);
  Fill({x + static_cast<float>(w - rad), y + rf, rf, static_cast<float>(h - 2 * rad)}, fill);
}

engine::SurfacePtr OverlayPainter::ShadowRaster(int w, int h, float radius, float blur,
                                                engine::Color c) {
  // The margin is blur rounded up to whole pixels, so the fade, which ends at the unrounded blur,
  // fits inside the surface.
  const int b = static_cast<int>(std::ceil(blur));
  if (w <= 0 || h <= 0 || b <= 0) return nullptr;
  radius = std::clamp(radius, 0.f, std::min(w, h) / 2.f);
  // The cross between the corners, a pixel clear of the edge, is inside the rectangle.
  const double fb = b, fr = radius;
  // Turns a range of pixel indexes, both ends included, into a rectangle. An empty range, as when
  // the radius is half the side, gives a zero-sized one that matches no pixel.
  auto band = [](double x0, double x1, double y0, double y1) {
    const int l = static_cast<int>(std::ceil(x0)), r = static_cast<int>(std::floor(x1));
    const int t = static_cast<int>(std::ceil(y0)), u = static_cast<int>(std::floor(y1));
    return r >= l && u >= t ? SDL_Rect{l, t, r - l + 1, u - t + 1} : SDL_Rect{};
  };
  // With w = 100, h = 60, radius 8 and a margin of 12, the first band covers columns 21 to 102 and
  // rows 13 to 70. Column 21 mirrors to 123 - 21 = 102, the symmetry that SymmetricSurface relies
  // on.
  const std::array<SDL_Rect, 2> solid = {
      band(fb + fr + 0.5, fb + w - fr - 1.5, fb + 0.5, fb + h - 1.5),
      band(fb + 0.5, fb + w - 1.5, fb + fr + 0.5, fb + h - fr - 1.5)};
  return SymmetricSurface(
      w + 2 * b, h + 2 * b, c,
      [&](float x, float y) {
        const float d =
            RoundedDistance(x - b, y - b, static_cast<float>(w), static_cast<float>(h), radius);
        if (d <= 0) return 1.f;
        // A cubic fall-off: with blur 12, a pixel 6 away gets 0.5 cubed, or 0.125 of the full
        // alpha, and one 12 away gets none.
        const float k = 1 - d / blur;
        return k <= 0 ? 0.f : k * k * k;
      },
      solid);
}

void OverlayPainter::Shadow(uint64_t owner, engine::Rect at, float radius, float blur,
                            engine::Color c, engine::Rect covered) {
  const int w = static_cast<int>(std::lround(at.width)),
            h = static_cast<int>(std::lround(at.height));
  const int b = static_cast<int>(std::ceil(blur));
  if (w <= 0 || h <= 0 || b <= 0 || c.a <= 0) return;
  radius = std::clamp(radius, 0.f, std::min(w, h) / 2.f);
  // Width and height count here because the whole shadow is one raster. The position does not, so
  // a shadow that only moves keeps its texture.
  const uint64_t stamp = ShapeStamp('s', w, h, radius, blur, c);
  engine::Renderer::Texture* t = r_.FindOwned(owner, stamp);
  if (!t) {
    auto s = ShadowRaster(w, h, radius, blur, c);
    if (!s || !(t = r_.StoreOwned(owner, stamp, std::move(s)))) return;
  }
  // Only the band around what will be painted over anyway.
  const float ox = at.x - static_cast<float>(b), oy = at.y - static_cast<float>(b);
  const int tw = w + 2 * b, th = h + 2 * b;
  // Near edges round up and far edges down, so a pixel only partly under the covered area is still
  // drawn. The far edge is never before the near one, which keeps the strips from overlapping when
  // that area is empty.
  auto from = [](float v, int size) { return std::clamp(static_cast<int>(std::ceil(v)), 0, size); };
  auto to = [](float v, int low, int size) {
    return std::max(low, std::clamp(static_cast<int>(std::floor(v)), 0, size));
  };
  // For a 300 x 200 card at (100, 100) with radius 4, blur 12 and its shadow 4 lower, the raster
  // starts at (88, 92) and measures 324 x 224. The covered interior then spans columns 16 to 308
  // and rows 12 to 204, and only the frame around it is drawn.
  const int top = from(covered.y - oy, th), bottom = to(covered.y + covered.height - oy, top, th);
  const int left = from(covered.x - ox, tw), right = to(covered.x + covered.width - ox, left, tw);
  const float fTop = static_cast<float>(top), fBottom = static_cast<float>(bottom);
  Blit(*t, {0, 0, tw, top}, ox, oy, 1);
  Blit(*t, {0, bottom, tw, th - bottom}, ox, oy + fBottom, 1);
  Blit(*t, {0, top, left, bottom - top}, ox, oy + fTop, 1);
  Blit(*t, {right, top, tw - right, bottom - top}, ox + static_cast<float>(right), oy + fTop, 1);
}

void OverlayPainter::Text(uint64_t owner, const OverlayText& text, engine::Color c, float opacity) {
  if (text.empty() || c.a * opacity <= 0) return;
  // Multiplying by an odd number is one to one in 64 bits, so the same text in two different
  // colour keys cannot get the same stamp.
  const uint64_t stamp = text.Stamp() ^ (ColourKey(c) * 0x9E3779B97F4A7C15ull);
  engine::Renderer::Texture* t = r_.FindOwned(owner, stamp);
  if (!t) {
    engine::SurfacePtr s = text.layout.Render(r_.fonts(), text.style);
    if (!s) return;
    // The glyphs come white; they take the colour here.
    const Uint32 rgb = Rgb(c);
    // This reads 32-bit pixels with alpha in the top byte. Only the glyph's alpha is kept, scaled
    // by the colour's: 128 with c.a = 0.5 becomes 64.
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        row[x] = (static_cast<Uint32>(Byte((row[x] >> 24) / 255.f * c.a)) << 24) | rgb;
    }
    if (!(t = r_.StoreOwned(owner, stamp, std::move(s)))) return;
  }
  // The source is the whole texture at its own size, so text is not scaled here.
  Blit(*t, {0, 0, t->width, t->height}, text.at.x, text.at.y, opacity);
}

}  // namespace platform
