/*
 * Records a frame as a list of draw commands, finds the rectangles where it differs from an
 * earlier frame, and replays it over one rectangle or the whole output. Reset must come first,
 * because Add cuts each command's bounds to the size given there. Add also stores a hash, and
 * Damage compares hashes and bounds instead of whole commands. Replay then uses the same bounds to
 * skip what lies outside the area, so bounds that are too small would leave stale pixels.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace engine {

namespace {

// FNV-1a over raw bytes. Callers feed structs field by field, so padding bytes never reach the
// hash.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Rect(const SDL_Rect& r) {
    Value(r.x);
    Value(r.y);
    Value(r.w);
    Value(r.h);
  }
};

// Rounds outwards to whole pixels and adds `pad` on each side: x from 1.5 to 3.2 with pad 1 gives
// l 0, r 5 and width 5.
SDL_Rect Cover(float x0, float y0, float x1, float y1, int pad) {
  const int l = static_cast<int>(std::floor(x0)) - pad, t = static_cast<int>(std::floor(y0)) - pad;
  const int r = static_cast<int>(std::ceil(x1)) + pad, b = static_cast<int>(std::ceil(y1)) + pad;
  return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
  return out;
}

// An empty rectangle adds nothing, so a running union can start from {0, 0, 0, 0} without being
// stretched to the origin.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  SDL_Rect out{};
  SDL_UnionRect(&a, &b, &out);
  return out;
}

// Widened before multiplying, so large rectangles do not overflow an int.
int64_t Area(const SDL_Rect& r) {
  return static_cast<int64_t>(std::max(0, r.w)) * std::max(0, r.h);
}

// Equal hashes stand for equal content; the fields themselves are not compared again.
bool Same(const DrawList::Command& a, const DrawList::Command& b) {
  return a.hash == b.hash && a.bounds.x == b.bounds.x && a.bounds.y == b.bounds.y &&
         a.bounds.w == b.bounds.w && a.bounds.h == b.bounds.h;
}

}  // namespace

void DrawList::Reset(int width, int height) {
  commands_.clear();
  vertices_.clear();
  width_ = width;
  height_ = height;
}

void DrawList::Add(Command c, const SDL_Vertex* vertices, int count) {
  using K = Command::Kind;
  const SDL_Rect screen{0, 0, width_, height_};
  switch (c.kind) {
    case K::Clear:
      c.bounds = screen;
      break;
    case K::Copy:
    case K::Fill:
      c.bounds = Cover(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h, 1);
      break;
    case K::CopyF:
      c.bounds = Cover(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h, 1);
      break;
    case K::CopyEx: {
      // Turned about the top-left corner; either sense of the turn is covered.
      const double rad = c.angle * std::numbers::pi / 180.0;
      const float co = static_cast<float>(std::cos(rad)), si = static_cast<float>(std::sin(rad));
      float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      // Corners relative to the pivot. For w 10, h 4 and 90 degrees, one sense spans x -4..0 and y
      // 0..10, the other x 0..4 and y -10..0; the box covers both.
      const float cx[4] = {0, c.dst.w, c.dst.w, 0}, cy[4] = {0, 0, c.dst.h, c.dst.h};
      for (float sign : {1.f, -1.f})
        for (int i = 0; i < 4; ++i) {
          const float x = cx[i] * co - cy[i] * si * sign, y = cx[i] * si * sign + cy[i] * co;
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
      c.bounds = Cover(c.dst.x + x0, c.dst.y + y0, c.dst.x + x1, c.dst.y + y1, 2);
      break;
    }
    case K::Geometry: {
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (int i = 0; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        x1 = std::max(x1, vertices[i].position.x);
        y1 = std::max(y1, vertices[i].position.y);
      }
      // Without vertices the huge starting values are still there, and converting them to int in
      // Cover would be undefined.
      c.bounds = count > 0 ? Cover(x0, y0, x1, y1, 1) : SDL_Rect{0, 0, 0, 0};
      break;
    }
  }
  // A command wholly off screen or outside its clip ends up with empty bounds, which Damage leaves
  // out.
  c.bounds = Intersect(c.bounds, screen);
  if (c.clipped) c.bounds = Intersect(c.bounds, c.clip);

  Hasher h;
  h.Value(c.kind);
  // The serial stands for the texture's content. The pointer stays out, since it says nothing
  // about the pixels behind it.
  h.Value(c.serial);
  h.Value(c.hasSrc);
  // An unused source or clip is left out, so leftover values in it cannot make equal commands look
  // different.
  if (c.hasSrc) h.Rect(c.src);
  h.Value(c.clipped);
  if (c.clipped) h.Rect(c.clip);
  h.Value(c.flip);
  h.Value(c.dst.x);
  h.Value(c.dst.y);
  h.Value(c.dst.w);
  h.Value(c.dst.h);
  h.Value(c.angle);
  h.Value(c.color.r);
  h.Value(c.color.g);
  h.Value(c.color.b);
  h.Value(c.color.a);
  // An index rather than a pointer, because vertices_ may move its storage as later commands add
  // to it.
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(std::max(0, count));
  for (int i = 0; i < count; ++i) {
    const SDL_Vertex& v = vertices[i];
    h.Value(v.position.x);
    h.Value(v.position.y);
    h.Value(v.color.r);
    h.Value(v.color.g);
    h.Value(v.color.b);
    h.Value(v.color.a);
    h.Value(v.tex_coord.x);
    h.Value(v.tex_coord.y);
    vertices_.push_back(v);
  }
  c.hash = h.h;
  commands_.push_back(c);
}

std::vector<SDL_Rect> DrawList::Damage(const DrawList& before, size_t maxRects) const {
  const SDL_Rect screen{0, 0, width_, height_};
  // Without an earlier frame of the same size there is nothing to compare, so everything is
  // redrawn.
  if (before.width_ != width_ || before.height_ != height_ || before.empty()) return {screen};
  std::vector<SDL_Rect> rects;
  auto add = [&](const Command& c) {
    if (c.bounds.w > 0 && c.bounds.h > 0) rects.push_back(c.bounds);
  };
  const auto& a = before.commands_;
  const auto& b = commands_;
  if (a.size() == b.size()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) {
        // Both places count: the old one must be painted over and the new one drawn.
        add(a[i]);
        add(b[i]);
      }
  } else {
    // Something came or went: what lies between the common start and the common end.
    size_t head = 0;
    while (head < a.size() && head < b.size() && Same(a[head], b[head])) ++head;
    // The tail stops short of the head, so no command is matched twice. From A B C to A X B C the
    // head is 1 and the tail 2, which leaves only X as damage.
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           Same(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
      ++tail;
    for (size_t i = head; i < a.size() - tail; ++i) add(a[i]);
    for (size_t i = head; i < b.size() - tail; ++i) add(b[i]);
  }
  if (rects.empty()) return {};
  // The merge loops below compare pairs over and over, so a long list is first reduced to one
  // covering rectangle.
  if (rects.size() > 64) {
    SDL_Rect all{0, 0, 0, 0};
    for (auto& r : rects) all = Union(all, r);
    rects = {all};
  }
  // Overlapping rectangles become one; then the pair that wastes least merges until few are
  // left, so each pixel is drawn once.
  for (bool merged = true; merged;) {
    // The search starts again after each merge, since the grown rectangle may now overlap one that
    // was already passed.
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size() && !merged; ++j)
        if (SDL_HasIntersection(&rects[i], &rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  while (rects.size() > maxRects) {
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        // Extra pixels a merge would redraw: two 10 x 10 squares with a gap of 10 between them
        // have a union of 300, so the waste is 100.
        const int64_t waste = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (waste < best) {
          best = waste;
          bi = i;
          bj = j;
        }
      }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  int64_t total = 0;
  for (auto& r : rects) total += Area(r);
  // Above 60 percent of the output a full redraw is used. On 100 x 100 pixels, 6000 keeps the
  // rectangles and 6001 does not.
  if (total * 10 > Area(screen) * 6) return {screen};
  return rects;
}

void DrawList::Replay(SDL_Renderer* r, const SDL_Rect* area) const {
  using K = Command::Kind;
  bool clipOn = false;
  SDL_Rect clipNow{};
  // Sets the renderer's clip only when it changes. clipNow holds a copy because the rectangle
  // passed in may be a local of one loop pass.
  auto setClip = [&](const SDL_Rect* c) {
    if (!c) {
      if (clipOn) SDL_RenderSetClipRect(r, nullptr);
      clipOn = false;
      return;
    }
    if (clipOn && std::memcmp(c, &clipNow, sizeof clipNow) == 0) return;
    SDL_RenderSetClipRect(r, c);
    clipNow = *c;
    clipOn = true;
  };
  for (const Command& c : commands_) {
    if (area) {
      if (c.kind != K::Clear && !SDL_HasIntersection(&c.bounds, area)) continue;
      const SDL_Rect eff = c.clipped ? Intersect(c.clip, *area) : *area;
      if (eff.w <= 0 || eff.h <= 0) continue;  // SDL would take an empty clip for none
      setClip(&eff);
    } else {
      setClip(c.clipped ? &c.clip : nullptr);
    }
    const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
    // Modulation stays with the texture between draws, so it is set each time; otherwise a command
    // would take the colour of the one before.
    if (c.texture) {
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
    }
    switch (c.kind) {
      case K::Clear:
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, 255);
        if (area) {
          // A clear ignores the clip: fill the area instead.
          SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
          SDL_RenderFillRect(r, area);
          // Fill sets no blend mode of its own, so blending must be back on for translucent fills
          // that follow.
          SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        } else {
          SDL_RenderClear(r);
        }
        break;
      case K::Copy: {
        const SDL_Rect d{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y),
                         static_cast<int>(c.dst.w), static_cast<int>(c.dst.h)};
        SDL_RenderCopy(r, c.texture, src, &d);
        break;
      }
      case K::CopyF:
        SDL_RenderCopyF(r, c.texture, src, &c.dst);
        break;
      case K::CopyEx: {
        // The top-left pivot must match the one Add assumes when it works out the bounds.
        const SDL_FPoint pivot{0, 0};
        SDL_RenderCopyExF(r, c.texture, src, &c.dst, c.angle, &pivot,
                          static_cast<SDL_RendererFlip>(c.flip));
        break;
      }
      case K::Fill:
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r, &c.dst);
        break;
      case K::Geometry:
        SDL_RenderGeometry(r, c.texture, vertices_.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount), nullptr, 0);
        break;
    }
  }
  // Leaves the renderer without a clip for whatever draws next.
  setClip(nullptr);
}

}  // namespace engine
