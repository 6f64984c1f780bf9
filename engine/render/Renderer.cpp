/*
 * Turns sprites, textures, filled shapes and rectangles into SDL draws, made at once or recorded
 * into a DrawList when one is set. A draw places its local rectangle on the output, finds or makes
 * a texture in the shared cache, and ends in one of the copy, geometry or fill helpers. BeginFrame
 * comes first in a frame: it resets the counters and the raster budget, uploads what the worker
 * finished and trims the cache. Sprite rasters beyond the budget go to the worker, and the caller
 * draws nothing or an older size meanwhile.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// The top two bits of a cache id say whose texture it is, so a sprite, a Texture2D and an owner
// with the same number do not collide. The ids themselves must stay below 2^62.
constexpr uint64_t kSpriteSpace = 0;
constexpr uint64_t kTextureSpace = 1ull << 62;
constexpr uint64_t kOwnedSpace = 2ull << 62;
constexpr uint64_t kSpaceMask = 3ull << 62;
// A raster this large (about a quarter of a 720p screen) costs a frame on its own.
constexpr int64_t kLargeRaster = 480 * 480;
// Steps of 2^(1/8), about 9 %: a sprite drawn a little larger or smaller reuses its raster.
constexpr float kStepsPerOctave = 8;
// Counted at four bytes a pixel: 384 MiB holds about 109 pictures of 1280 x 720.
constexpr size_t kBudgetBytes = 384u << 20;
// About ten seconds at 60 frames a second.
constexpr uint64_t kUnusedFrames = 600;

struct Quad {
  SDL_FRect dst;
  double angle;
  int flip;  // SDL_RendererFlip bits
};

// Where a local rectangle lands on the output: an upright rectangle, turned by `angle` about
// its top-left corner, mirrored by `flip`. Skew is not representable and is dropped.
bool Place(const Affine2D& m, Rect r, Quad& q) {
  // The length of local x's image is the horizontal scale, and its direction gives the turn. For a
  // = 2, d = -2, tx = 100, ty = 300 and the rectangle {0, 0, 10, 5}, down is -2, the top-left
  // corner is local (0, 5), and dst becomes {100, 290, 20, 10}.
  const float sx = std::hypot(m.a, m.b);
  if (sx < 1e-6f || r.width <= 0 || r.height <= 0) return false;
  const float ux = m.a / sx, uy = m.b / sx;
  const float vx = -uy, vy = ux;
  const float down = m.c * vx + m.d * vy;  // local +y along the turned "down" axis
  const float sy = std::fabs(down);
  if (sy < 1e-6f) return false;
  const float w = r.width * sx, h = r.height * sy;
  const Vec2 p = m.Apply({r.x, down < 0 ? r.y + r.height : r.y});
  // Local y normally runs up while output y runs down, so a negative down is the unmirrored case.
  q.flip = down > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  q.angle = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
  if (std::fabs(q.angle) < 0.01) {
    q.angle = 0;
    q.dst = {p.x, p.y, w, h};
  } else if (std::fabs(std::fabs(q.angle) - 180) < 0.01) {
    // A half turn is a mirror on both axes, which needs no rotation.
    q.angle = 0;
    q.flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    q.dst = {p.x - w, p.y - h, w, h};
  } else {
    q.dst = {p.x, p.y, w, h};
  }
  return true;
}

bool Offscreen(const Quad& q, int W, int H) {
  if (q.angle == 0)
    return q.dst.x >= W || q.dst.y >= H || q.dst.x + q.dst.w <= 0 || q.dst.y + q.dst.h <= 0;
  // Turned about its top-left corner, no point of the rectangle is farther away than its diagonal,
  // which w + h exceeds. The test may keep a quad that is just outside, but it does not drop a
  // visible one.
  const float reach = q.dst.w + q.dst.h;
  return q.dst.x - reach >= W || q.dst.y - reach >= H || q.dst.x + reach <= 0 ||
         q.dst.y + reach <= 0;
}

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}

// Mirrors in place and needs 32-bit pixels. The vertical flip swaps rows only down to the middle,
// since going further would swap them back; an odd middle row stays where it is.
void Mirror(SDL_Surface* s, int flips) {
  if (!s || !flips) return;
  for (int y = 0; y < (flips & SDL_FLIP_VERTICAL ? s->h / 2 : s->h); ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    if (flips & SDL_FLIP_VERTICAL) {
      auto* other =
          reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (s->h - 1 - y) * s->pitch);
      std::swap_ranges(row, row + s->w, other);
    }
  }
  if (flips & SDL_FLIP_HORIZONTAL)
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      std::reverse(row, row + s->w);
    }
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, FontLibrary& fonts, bool software)
    : sdl_(sdl), fonts_(fonts), software_(software) {
  cache_.reserve(1024);
  if (sdl_) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
  }
}

// Textures must be destroyed while their SDL renderer still exists, so the owner of sdl_ has to
// let this object go first.
Renderer::~Renderer() {
  cache_.clear();
}

// Polls the futures without blocking and uploads what is ready; this happens here and not in the
// job because SDL's render calls belong to the renderer's thread. A null result, from a disk-only
// or failed job, just leaves inflight_, so a later draw can ask again. DrawWindow also calls this
// between frames while it holds one back.
void Renderer::TakeFinishedRasters() {
  using namespace std::chrono_literals;
  for (auto it = inflight_.begin(); it != inflight_.end();) {
    if (it->second.wait_for(0s) != std::future_status::ready) {
      ++it;
      continue;
    }
    SurfacePtr raster = it->second.get();
    // A frame that needed it sooner has made its own.
    if (raster && !cache_.count(it->first)) {
      ++stats_.rasterised;
      if (Texture* t = Upload(it->first, std::move(raster), 0)) t->lastFrame = frame_;
    }
    awaited_.erase(it->first);
    it = inflight_.erase(it);
  }
}

// Steps the frame number first, so that textures used before now count as older than this frame.
// Textures in retired_ can go because the recording that pointed at them is finished with.
void Renderer::BeginFrame() {
  ++frame_;
  retired_.clear();
  spentMs_ = 0;
  deferred_ = 0;
  if (!inflight_.empty()) TakeFinishedRasters();
  stats_.drawCalls = 0;
  if (sdl_) SDL_GetRendererOutputSize(sdl_, &width_, &height_);
  // Trimming happens before anything of this frame is recorded, so it cannot free a texture that a
  // new command points at.
  if (frame_ % 120 == 0 || stats_.cachedBytes > kBudgetBytes) Purge(false);
}

void Renderer::Purge(bool all) {
  // Oldest first until under budget; anything unused for long goes regardless.
  for (auto it = cache_.begin(); it != cache_.end();) {
    // With a limit of 600, a texture last used in frame 100 becomes stale in frame 701.
    const bool stale = all || it->second.lastFrame + kUnusedFrames < frame_;
    if (stale) {
      stats_.cachedBytes -= static_cast<size_t>(it->second.width) * it->second.height * 4;
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
  // Each round searches the whole cache for the least recently used texture. The loop may end over
  // budget, because textures touched in the current frame are kept.
  while (stats_.cachedBytes > kBudgetBytes && !cache_.empty()) {
    auto oldest = cache_.begin();
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
      if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
    if (oldest->second.lastFrame >= frame_) break;  // everything left is in use
    stats_.cachedBytes -= static_cast<size_t>(oldest->second.width) * oldest->second.height * 4;
    cache_.erase(oldest);
  }
  stats_.cachedTextures = cache_.size();
  // latest_ names keys of cache_, so entries whose texture has just gone are dropped too.
  std::erase_if(latest_, [&](const auto& entry) { return !cache_.count(entry.second); });
}

// While DrawOnly has set a scene, it replaces the loaded ones, which lets the same passes draw a
// scene still being prepared.
std::vector<Scene*> Renderer::Scenes() const {
  if (only_) return {only_};
  return Engine::Current().LoadedScenes();
}

// Runs draw into a scratch recording with ahead_ set, which makes SpriteTexture hand missing
// sprites to the worker as non-urgent jobs. The former recording and flag come back afterwards,
// but the clip is left cleared.
void Renderer::DrawAhead(DrawList& scratch, const std::function<void()>& draw) {
  DrawList* const recording = record_;
  const bool ahead = ahead_;
  ahead_ = true;
  Record(&scratch);
  SetClip(nullptr);
  draw();
  SetClip(nullptr);
  // Set directly, because Record would reset the list and lose what it already holds.
  record_ = recording;
  ahead_ = ahead;
}

// The list takes the output size known now, so BeginFrame must run first for a resized window to
// be recorded at its new size.
void Renderer::Record(DrawList* list) {
  record_ = list;
  if (list) list->Reset(width_, height_);
}

// Each command carries the clip in force when it was made; a change of clip is therefore no
// command of its own.
DrawList::Command Renderer::NewCommand(DrawList::Command::Kind kind) const {
  DrawList::Command c;
  c.kind = kind;
  c.clipped = clipped_;
  c.clip = clip_;
  return c;
}

void Renderer::Copy(Texture& t, const SDL_Rect* src, const SDL_Rect& dst, Color tint) {
  if (!record_) {
    // The tint is set on the texture only when drawing at once. A recording keeps it in the
    // command, since one texture may be drawn with several tints before the replay.
    SetMod(t, tint);
    SDL_RenderCopy(sdl_, t.texture.get(), src, &dst);
    return;
  }
  RecordCopy(DrawList::Command::Kind::Copy, t, src,
             {static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
              static_cast<float>(dst.h)},
             tint);
}

void Renderer::CopyF(Texture& t, const SDL_Rect* src, const SDL_FRect& dst, Color tint) {
  if (!record_) {
    SetMod(t, tint);
    SDL_RenderCopyF(sdl_, t.texture.get(), src, &dst);
    return;
  }
  RecordCopy(DrawList::Command::Kind::CopyF, t, src, dst, tint);
}

void Renderer::RecordCopy(DrawList::Command::Kind kind, Texture& t, const SDL_Rect* src,
                          const SDL_FRect& dst, Color tint) {
  auto c = NewCommand(kind);
  c.texture = t.texture.get();
  // The address alone does not identify a picture, as a freed texture's address may be given to a
  // new one. The serial changes with each upload.
  c.serial = t.serial;
  c.hasSrc = src != nullptr;
  if (src) c.src = *src;
  c.dst = dst;
  c.color = {Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  record_->Add(c);
}

void Renderer::CopyEx(Texture& t, const SDL_Rect* src, const SDL_FRect& dst, double angle, int flip,
                      Color tint) {
  if (!record_) {
    SetMod(t, tint);
    // The pivot is the top-left corner, the same point Place computes its angle about.
    const SDL_FPoint pivot{0, 0};
    SDL_RenderCopyExF(sdl_, t.texture.get(), src, &dst, angle, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }
  auto c = NewCommand(DrawList::Command::Kind::CopyEx);
  c.texture = t.texture.get();
  c.serial = t.serial;
  c.hasSrc = src != nullptr;
  if (src) c.src = *src;
  c.dst = dst;
  c.angle = angle;
  c.flip = flip;
  c.color = {Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  record_->Add(c);
}

void Renderer::Geometry(Texture* t, const SDL_Vertex* v, int n) {
  if (!record_) {
    // The vertices bring their own colours, so the texture's modulation is set to plain white.
    // Without a texture the triangles show just those colours.
    if (t) SetMod(*t, {1, 1, 1, 1});
    SDL_RenderGeometry(sdl_, t ? t->texture.get() : nullptr, v, n, nullptr, 0);
    return;
  }
  auto c = NewCommand(DrawList::Command::Kind::Geometry);
  if (t) {
    c.texture = t->texture.get();
    c.serial = t->serial;
  }
  c.color = {255, 255, 255, 255};
  record_->Add(c, v, n);
}

void Renderer::FillF(const SDL_FRect& dst, SDL_Color col) {
  if (!record_) {
    SDL_SetRenderDrawColor(sdl_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(sdl_, &dst);
    return;
  }
  auto c = NewCommand(DrawList::Command::Kind::Fill);
  c.dst = dst;
  c.color = col;
  record_->Add(c);
}

// The background is made opaque, whatever alpha is passed in.
void Renderer::Clear(Color c) {
  if (!sdl_) return;
  if (record_) {
    auto cmd = NewCommand(DrawList::Command::Kind::Clear);
    cmd.clipped = false;  // a clear fills everything, whatever the clip
    cmd.color = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
    record_->Add(cmd);
    return;
  }
  SDL_SetRenderDrawColor(sdl_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_RenderClear(sdl_);
}

// Makes a texture from the surface and puts it in the cache slot for key, replacing what was
// there; the surface is freed on return. Null means there was no renderer, no surface or no
// texture, and the slot is then untouched. The pointer returned leads into cache_, so do not keep
// it across a Purge.
Renderer::Texture* Renderer::Upload(const Key& key, SurfacePtr surface, uint64_t stamp) {
  if (!sdl_ || !surface) return nullptr;
  TexturePtr tex(SDL_CreateTextureFromSurface(sdl_, surface.get()));
  if (!tex) {
    Log::Warning(std::string("[Debug] Cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.get(), software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  ++stats_.uploads;
  auto& slot = cache_[key];
  // Commands recorded earlier in this frame may still point at the old texture, so it is parked
  // until the next BeginFrame.
  if (slot.texture && record_) retired_.push_back(std::move(slot.texture));
  slot.serial = ++serials_;
  if (slot.texture) stats_.cachedBytes -= static_cast<size_t>(slot.width) * slot.height * 4;
  slot.texture = std::move(tex);
  slot.width = surface->w;
  slot.height = surface->h;
  slot.stamp = stamp;
  slot.lastFrame = frame_;
  // A new SDL texture starts with white modulation, which SetMod compares against.
  slot.mod = {255, 255, 255, 255};
  stats_.cachedBytes += static_cast<size_t>(slot.width) * slot.height * 4;
  stats_.cachedTextures = cache_.size();
  // The low four bits of a sprite's variant hold its flips. Keeping just those remembers the
  // newest raster of the sprite whatever its size.
  if ((key.id & kSpaceMask) == kSpriteSpace) latest_[Key{key.id, key.variant & 0xf}] = key;
  return &slot;
}

// Looks for a raster in the cache, then leaves it to the worker if the frame draws ahead or is
// over budget, and otherwise makes it here. Null tells the caller to draw nothing this time. A
// sprite stretched unevenly is keyed by the greater of its two ratios.
Renderer::Texture* Renderer::SpriteTexture(const Sprite& s, float w, float h, int flips) {
  if (!s.valid() || w <= 0 || h <= 0) return nullptr;
  const float scale = std::max(w / s.width(), h / s.height());
  // A sprite 100 pixels wide drawn at 150 has scale 1.5, and log2 times 8 is 4.68, so step 5.
  // Drawn at 154 it is still step 5 and reuses the raster; at 162 it is step 6. With flips 1, step
  // 5 gives the variant 5 * 16 + 1 = 81.
  const int step =
      static_cast<int>(std::lround(std::log2(std::max(scale, 1e-4f)) * kStepsPerOctave));
  const Key key{kSpriteSpace | s.id(), (static_cast<int64_t>(step) << 4) | flips};
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastFrame = frame_;
    return &it->second;
  }
  const int rw = static_cast<int>(std::lround(w)), rh = static_cast<int>(std::lround(h));
  // A budgeted frame leaves large rasters, and any beyond its budget, to the worker.
  const bool overBudget =
      budgetMs_ > 0 &&
      (spentMs_ >= budgetMs_ || int64_t(rw) * rh >= kLargeRaster || inflight_.count(key) != 0);
  // RasteriseLater may give no job. The key then stays out of inflight_ and the raster is made
  // below at once, budget or not.
  if (ahead_ || overBudget) {
    if (!inflight_.count(key))
      if (auto job = s.RasteriseLater(rw, rh)) {
        // The threads start with the first job, and the callback is set before that job is queued
        // so that its end is not missed.
        if (!worker_) {
          worker_ = std::make_unique<RasterWorker>();
          if (onRasterReady_) worker_->SetOnUrgentDone(onRasterReady_);
        }
        // The worker reads and fills the disk cache itself; the drawing is hashed there too.
        const RasterCache* disk = rasterCache_ && int64_t(rw) * rh >= RasterCache::kMinPixels
                                      ? rasterCache_.get()
                                      : nullptr;
        // Large pictures of what is hidden go to the disk cache only, not into memory.
        const bool diskOnly = ahead_ && diskOnlyLarge_ && disk && int64_t(rw) * rh >= kLargeRaster;
        // The job owns copies of what it needs except the disk cache, which it reaches through a
        // bare pointer, so that cache must outlive running jobs. A job for a visible frame is
        // urgent, one drawn ahead is not.
        inflight_.emplace(
            key, worker_->Submit(
                     [job = std::move(job), flips, disk, diskOnly, svg = s.svgText(), rw, rh] {
                       const uint64_t k = disk ? RasterCache::Key(svg, rw, rh) : 0;
                       // For a hidden large picture, being on disk is enough; the null result
                       // merely clears its entry in inflight_.
                       if (diskOnly && disk->Has(k)) return SurfacePtr();
                       SurfacePtr raster = disk && !diskOnly ? disk->Load(k) : nullptr;
                       if (!raster) {
                         raster = job();
                         if (raster && disk) disk->Store(k, *raster);
                       }
                       if (diskOnly) return SurfacePtr();
                       // Mirrored after the store, because the disk key knows nothing of flips and
                       // the file must hold the plain raster.
                       Mirror(raster.get(), flips);
                       return raster;
                     },
                     !ahead_));
      }
    if (inflight_.count(key)) {
      if (ahead_) return nullptr;
      // Growing or shrinking, it shows its last size scaled until the new one is made.
      if (auto near = latest_.find(Key{key.id, flips}); near != latest_.end())
        if (auto it = cache_.find(near->second); it != cache_.end()) {
          it->second.lastFrame = frame_;
          return &it->second;
        }
      // With no older size to show, the picture is missing from the frame. DrawWindow reads the
      // count of deferred rasters and keeps the previous frame on screen.
      awaited_.insert(key);
      ++deferred_;
      return nullptr;
    }
  }
  // The first draw in a size step sets its raster, so a sprite that keeps its size draws 1:1.
  const auto started = std::chrono::steady_clock::now();
  const bool keep =
      rasterCache_ && s.kind() == Sprite::Kind::Svg && int64_t(rw) * rh >= RasterCache::kMinPixels;
  // The same text and size give the same key as in the worker, so both share one set of files.
  const uint64_t cacheKey = keep ? RasterCache::Key(s.svgText(), rw, rh) : 0;
  SurfacePtr raster = keep ? rasterCache_->Load(cacheKey) : nullptr;
  if (!raster) {
    raster = s.Rasterise(rw, rh, &fonts_);
    if (raster && keep) rasterCache_->Store(cacheKey, *raster);
  }
  // The time measured covers hashing and disk access as well as rasterising.
  SpendRasterTime(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
          .count());
  if (!raster) return nullptr;
  ++stats_.rasterised;
  Mirror(raster.get(), flips);
  return Upload(key, std::move(raster), 0);
}

// Compares the tint as bytes with the last one set, so repeated draws in one colour make no SDL
// call.
void Renderer::SetMod(Texture& t, Color c) {
  const SDL_Color m{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  if (m.r != t.mod.r || m.g != t.mod.g || m.b != t.mod.b)
    SDL_SetTextureColorMod(t.texture.get(), m.r, m.g, m.b);
  if (m.a != t.mod.a) SDL_SetTextureAlphaMod(t.texture.get(), m.a);
  t.mod = m;
}

// Draws src, or the whole texture when it is null, onto the local rectangle. The flips asked for
// are combined by XOR with those the transform implies, so two mirrors on one axis cancel.
void Renderer::DrawTexturePart(Texture& t, const SDL_Rect* src, const Affine2D& toScreen,
                               Rect local, Color tint, bool flipX, bool flipY) {
  if (!sdl_ || tint.a <= 0) return;
  Quad q;
  if (!Place(toScreen, local, q) || Offscreen(q, width_, height_)) return;
  if (flipX) q.flip ^= SDL_FLIP_HORIZONTAL;
  if (flipY) q.flip ^= SDL_FLIP_VERTICAL;
  t.lastFrame = frame_;
  ++stats_.drawCalls;
  const int sw = src ? src->w : t.width, sh = src ? src->h : t.height;
  if (q.angle == 0 && q.flip == SDL_FLIP_NONE) {
    // A difference below 0.75 pixel counts as none: 100 texels meant for 100.6 pixels are drawn
    // 100 wide at a rounded position, which avoids resampling.
    if (std::fabs(q.dst.w - sw) < 0.75f && std::fabs(q.dst.h - sh) < 0.75f) {
      // Same size: a plain copy, the fastest blit there is.
      const SDL_Rect d{static_cast<int>(std::lround(q.dst.x)),
                       static_cast<int>(std::lround(q.dst.y)), sw, sh};
      Copy(t, src, d, tint);
    } else {
      CopyF(t, src, q.dst, tint);
    }
    return;
  }
  CopyEx(t, src, q.dst, q.angle, q.flip, tint);
}

void Renderer::DrawSprite(const Sprite& s, const Affine2D& toScreen, Rect local, Color tint,
                          bool flipX, bool flipY) {
  if (tint.a <= 0 || !s.valid()) return;
  Quad q;
  if (!Place(toScreen, local, q) || Offscreen(q, width_, height_)) return;
  // Mirrors are baked into the raster in software: that renderer copies for every mirrored draw.
  const int user = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // Say the transform flips vertically (2) and the caller horizontally (1). In software the raster
  // is baked with 2 ^ 1 = 3, and passing 2 on lets DrawTexturePart cancel its own 2, so the copy
  // is plain. Otherwise nothing is baked, 1 is passed on and the draw itself mirrors by 3.
  const int baked = software_ ? (q.flip ^ user) : 0;
  Texture* t = SpriteTexture(s, q.dst.w, q.dst.h, baked);
  if (!t) return;
  // DrawTexturePart mirrors by the geometry again; these flips cancel or add to that.
  const int pass = software_ ? q.flip : user;
  DrawTexturePart(*t, nullptr, toScreen, local, tint, (pass & SDL_FLIP_HORIZONTAL) != 0,
                  (pass & SDL_FLIP_VERTICAL) != 0);
}

// Cuts the sprite into nine pieces by its border, which is ordered left, bottom, right, top in
// sprite pixels. Corners keep their size while edges and centre stretch. localPerPixel is how many
// local units one sprite pixel takes.
void Renderer::DrawSliced(const Sprite& s, const Affine2D& toScreen, Rect local,
                          float localPerPixel, Color tint, bool fillCenter) {
  if (tint.a <= 0 || !s.valid()) return;
  const auto& b = s.border();
  if (b[0] + b[2] <= 0 && b[1] + b[3] <= 0) return DrawSprite(s, toScreen, local, tint);
  // Output pixels per sprite pixel sets the raster size, so the corners stay crisp.
  const float sx = std::hypot(toScreen.a, toScreen.b) * localPerPixel;
  Texture* t = SpriteTexture(s, s.width() * sx, s.height() * sx, 0);
  if (!t) return;
  // Texels per sprite pixel, taken from the texture received, since a raster of a nearby size may
  // have been reused.
  const float k = t->width / s.width();
  // Borders shrink together when the rectangle is smaller than both of them.
  float l = b[0] * localPerPixel, r = b[2] * localPerPixel;
  float bo = b[1] * localPerPixel, tp = b[3] * localPerPixel;
  // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each. The source cuts below
  // are not scaled, so the whole border is squeezed in.
  if (l + r > local.width && l + r > 0) {
    const float f = local.width / (l + r);
    l *= f;
    r *= f;
  }
  if (bo + tp > local.height && bo + tp > 0) {
    const float f = local.height / (bo + tp);
    bo *= f;
    tp *= f;
  }
  const float xs[4] = {local.x, local.x + l, local.x + local.width - r, local.x + local.width};
  const float ys[4] = {local.y, local.y + bo, local.y + local.height - tp, local.y + local.height};
  const int tw = t->width, th = t->height;
  const int us[4] = {0, static_cast<int>(std::lround(b[0] * k)),
                     tw - static_cast<int>(std::lround(b[2] * k)), tw};
  // Texture rows run downwards; local y runs upwards.
  const int vs[4] = {th, th - static_cast<int>(std::lround(b[1] * k)),
                     static_cast<int>(std::lround(b[3] * k)), 0};
  // Upright, the piece edges are snapped to whole pixels once, so neighbours meet exactly
  // instead of each rounding its own way (which leaves hairline gaps and overlaps).
  const bool upright = toScreen.b == 0 && toScreen.c == 0 && toScreen.a > 0 && toScreen.d < 0;
  int px[4] = {}, py[4] = {};
  if (upright)
    for (int i = 0; i < 4; ++i) {
      px[i] = static_cast<int>(std::lround(toScreen.a * xs[i] + toScreen.tx));
      py[i] = static_cast<int>(std::lround(toScreen.d * ys[i] + toScreen.ty));
    }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      const Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Bands count from the bottom while rows count from the top. With 100 rows, a bottom border
      // of 20 and a top one of 10, vs is {100, 80, 10, 0}, so band 0 takes 20 rows from row 80.
      const SDL_Rect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      if (piece.width <= 0 || piece.height <= 0 || src.w <= 0 || src.h <= 0) continue;
      if (!upright) {
        DrawTexturePart(*t, &src, toScreen, piece, tint);
        continue;
      }
      // py falls as j grows, because d is negative here, so a piece's upper edge is py[j + 1].
      const SDL_Rect dst{px[i], py[j + 1], px[i + 1] - px[i], py[j] - py[j + 1]};
      if (dst.w <= 0 || dst.h <= 0 || dst.x >= width_ || dst.y >= height_ || dst.x + dst.w <= 0 ||
          dst.y + dst.h <= 0)
        continue;
      t->lastFrame = frame_;
      ++stats_.drawCalls;
      Copy(*t, &src, dst, tint);
    }
}

// Shows the given share of a sprite, as a strip from one side or as a sector around the centre. A
// share of 0 draws nothing and a full one is an ordinary sprite. The raster is the full picture,
// so a moving bar reuses it.
void Renderer::DrawFilled(const Sprite& s, const Affine2D& toScreen, Rect local, Color tint,
                          FillMethod method, float amount, int origin, bool clockwise) {
  amount = Clamp01(amount);
  if (amount <= 0 || tint.a <= 0 || !s.valid()) return;
  if (amount >= 1) return DrawSprite(s, toScreen, local, tint);
  Quad q;
  if (!Place(toScreen, local, q)) return;
  Texture* t = SpriteTexture(s, q.dst.w, q.dst.h, 0);
  if (!t) return;
  const int tw = t->width, th = t->height;
  if (method == FillMethod::Horizontal) {
    // Texture and rectangle are cut by the same share so the picture does not stretch. At 0.25
    // from the right, 200 texels give src.x = 150 and a width of 50, and a local width of 80 gives
    // a part 20 wide starting at 60. At least one texel is kept.
    const int sw = std::max(1, static_cast<int>(std::lround(tw * amount)));
    const bool fromRight = origin == 1;
    const SDL_Rect src{fromRight ? tw - sw : 0, 0, sw, th};
    const float lw = local.width * amount;
    const Rect part{fromRight ? local.x + local.width - lw : local.x, local.y, lw, local.height};
    return DrawTexturePart(*t, &src, toScreen, part, tint);
  }
  if (method == FillMethod::Vertical) {
    const int sh = std::max(1, static_cast<int>(std::lround(th * amount)));
    const bool fromTop = origin == 1;
    // Row 0 is the top of the picture, so a fill from the bottom takes the last rows.
    const SDL_Rect src{0, fromTop ? 0 : th - sh, tw, sh};
    const float lh = local.height * amount;
    const Rect part{local.x, fromTop ? local.y + local.height - lh : local.y, local.width, lh};
    return DrawTexturePart(*t, &src, toScreen, part, tint);
  }
  // Radial: a fan from the centre through the rectangle's corners the sweep passes.
  const float cx = local.x + local.width * 0.5f, cy = local.y + local.height * 0.5f;
  const float hw = local.width * 0.5f, hh = local.height * 0.5f;
  const float pi = std::numbers::pi_v<float>;
  // Angles grow counterclockwise with local y up: origin 1 starts at the right, 2 at the top, 3 at
  // the left, and other values at the bottom.
  const float start = (origin == 1 ? 0 : origin == 2 ? 0.5f : origin == 3 ? 1.0f : 1.5f) * pi;
  const float dir = clockwise ? -1.f : 1.f;
  const float sweep = amount * 2 * pi;
  // Where a ray from the centre leaves the rectangle: the nearer of its crossings with a vertical
  // and a horizontal side. A ray parallel to a side gets a huge distance, so the other side
  // decides.
  auto edgePoint = [&](float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
    const float d = std::min(tx, ty);
    return Vec2{cx + dx * d, cy + dy * d};
  };
  // At most six points are used: the start, four corners and the end. They make five triangles, or
  // 15 vertices.
  std::array<Vec2, 8> pts;
  int n = 0;
  pts[n++] = edgePoint(start);
  const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                 std::atan2(-hh, hw)};
  // Corners in sweep order.
  std::array<std::pair<float, Vec2>, 4> corners;
  int nc = 0;
  for (int i = 0; i < 4; ++i) {
    float rel = (cornerAngles[i] - start) * dir;
    while (rel < 0) rel += 2 * pi;
    while (rel >= 2 * pi) rel -= 2 * pi;
    // On a square, clockwise from the top with amount 0.25, the sweep is 90 degrees. The top-right
    // corner lies 45 degrees on and is taken; the top-left one wraps to 315 and is not. The fan is
    // then top middle, corner, right middle: two triangles.
    if (rel > 0 && rel < sweep) {
      const Vec2 c{cx + (i == 0 || i == 3 ? hw : -hw), cy + (i < 2 ? hh : -hh)};
      corners[nc++] = {rel, c};
    }
  }
  for (int i = 1; i < nc; ++i)  // at most four: a plain insertion sort
    for (int j = i; j > 0 && corners[j].first < corners[j - 1].first; --j)
      std::swap(corners[j], corners[j - 1]);
  for (int i = 0; i < nc; ++i) pts[n++] = corners[i].second;
  pts[n++] = edgePoint(start + dir * sweep);
  std::array<SDL_Vertex, 24> verts;
  int nv = 0;
  const SDL_Color col{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
  auto vertex = [&](Vec2 p) {
    const Vec2 sp = toScreen.Apply(p);
    // Texture coordinates follow the point's place in the full rectangle, so the sector uncovers
    // the picture without distorting it. Place has already refused a zero width or height.
    const float u = (p.x - local.x) / local.width, v = 1 - (p.y - local.y) / local.height;
    return SDL_Vertex{{sp.x, sp.y}, col, {u, v}};
  };
  const SDL_Vertex centre = vertex({cx, cy});
  for (int i = 0; i + 1 < n; ++i) {
    verts[nv++] = centre;
    verts[nv++] = vertex(pts[i]);
    verts[nv++] = vertex(pts[i + 1]);
  }
  t->lastFrame = frame_;
  ++stats_.drawCalls;
  Geometry(t, verts.data(), nv);
}

void Renderer::DrawTexture(const Texture2D& tex, const Affine2D& toScreen, Rect local, Rect uv,
                           Color tint) {
  if (!tex.surface() || tint.a <= 0) return;
  const Key key{kTextureSpace | tex.id(), 0};
  Texture* t = nullptr;
  if (auto it = cache_.find(key); it != cache_.end() && it->second.stamp == tex.version()) {
    t = &it->second;
  } else {
    // Upload consumes the surface it is given, and the texture must keep its own, hence the copy.
    // A changed version lands in the same slot.
    SurfacePtr copy(SDL_DuplicateSurface(tex.surface()));
    t = Upload(key, std::move(copy), tex.version());
  }
  if (!t) return;
  // uv counts from the bottom and rows from the top: y = 0.5 with height 0.5 in a texture of 100
  // rows selects rows 0 to 49.
  const SDL_Rect src{static_cast<int>(std::lround(uv.x * t->width)),
                     static_cast<int>(std::lround((1 - uv.y - uv.height) * t->height)),
                     std::max(1, static_cast<int>(std::lround(uv.width * t->width))),
                     std::max(1, static_cast<int>(std::lround(uv.height * t->height)))};
  DrawTexturePart(*t, &src, toScreen, local, tint);
}

void Renderer::FillRect(const Affine2D& toScreen, Rect local, Color c) {
  if (!sdl_ || c.a <= 0) return;
  Quad q;
  if (!Place(toScreen, local, q) || Offscreen(q, width_, height_)) return;
  ++stats_.drawCalls;
  const SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  if (q.angle == 0) {
    FillF(q.dst, col);
    return;
  }
  // A turned rectangle becomes two triangles through its transformed corners, so a skew that Place
  // leaves out does show here.
  const Vec2 p[4] = {toScreen.Apply({local.x, local.y}),
                     toScreen.Apply({local.x + local.width, local.y}),
                     toScreen.Apply({local.x + local.width, local.y + local.height}),
                     toScreen.Apply({local.x, local.y + local.height})};
  SDL_Vertex v[6];
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) v[i] = {{p[order[i]].x, p[order[i]].y}, col, {0, 0}};
  Geometry(nullptr, v, 6);
}

namespace {
// Output pixels as a local space: y flipped so that local "up" is the top of the rectangle.
constexpr Affine2D kPixels{1, 0, 0, -1, 0, 0};
// {10, 20, 30, 40} becomes {10, -60, 30, 40}; its top edge, local y = -20, is mapped back to 20 by
// kPixels.
Rect PixelsToLocal(Rect r) {
  return {r.x, -(r.y + r.height), r.width, r.height};
}
}  // namespace

void Renderer::FillScreenRect(Rect pixels, Color c) {
  FillRect(kPixels, PixelsToLocal(pixels), c);
}

void Renderer::DrawTextureScreen(const Texture2D& t, Rect pixels, Color tint) {
  DrawTexture(t, kPixels, PixelsToLocal(pixels), {0, 0, 1, 1}, tint);
}

// Finds the texture an owner stored under this stamp. A different stamp counts as a miss, and
// StoreOwned then replaces the outdated picture in the same slot.
Renderer::Texture* Renderer::FindOwned(uint64_t owner, uint64_t stamp) {
  auto it = cache_.find({kOwnedSpace | owner, 0});
  if (it == cache_.end() || it->second.stamp != stamp) return nullptr;
  it->second.lastFrame = frame_;
  return &it->second;
}

Renderer::Texture* Renderer::StoreOwned(uint64_t owner, uint64_t stamp, SurfacePtr surface) {
  return Upload({kOwnedSpace | owner, 0}, std::move(surface), stamp);
}

void Renderer::SetClip(const SDL_Rect* r) {
  if (!sdl_) return;
  if (record_) {
    // SDL takes an empty clip for no clip at all; the recording does the same.
    clipped_ = r && r->w > 0 && r->h > 0;
    clip_ = clipped_ ? *r : SDL_Rect{};
    return;
  }
  // No clip is wanted and none is set, so the SDL call is spared.
  if (!r && !clipped_) return;
  SDL_RenderSetClipRect(sdl_, r);
  clipped_ = r != nullptr;
}

// Copies the render target as it stands, at the size BeginFrame last read. Call it before
// presenting, since SDL leaves the back buffer's contents undefined afterwards.
SurfacePtr Renderer::ReadPixels() const {
  if (!sdl_ || width_ <= 0 || height_ <= 0) return nullptr;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
    Log::Warning(std::string("[Debug] Cannot read the frame: ") + SDL_GetError());
    return nullptr;
  }
  return s;
}

}  // namespace engine
