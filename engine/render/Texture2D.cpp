/*
 * Keeps a picture in an ARGB8888 surface that code can read and write pixel by pixel. Blank,
 * decoded and loaded pictures all end up in that one format, which the packing and unpacking rely
 * on. SetPixel and Fill leave the version alone, so Apply has to follow a batch of edits before
 * the renderer uploads them. Each texture takes a fresh id from a shared atomic counter.
 */
#include "engine/render/Texture2D.h"

#include <SDL_image.h>

#include <atomic>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};

// Clamps each channel and rounds it to a byte, alpha in the top one: red 1, green 0.5, blue 0,
// alpha 1 gives 0xFFFF8000.
Uint32 Pack(Color c) {
  auto ch = [](float v) { return static_cast<Uint32>(std::lround(Clamp01(v) * 255)); };
  return (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : id_(nextTextureId++),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_ARGB8888)) {
  if (surface_) SDL_FillRect(surface_.get(), nullptr, 0);
}

Texture2D::Texture2D(SurfacePtr surface) : id_(nextTextureId++) {
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  surface_ = std::move(surface);
}

std::shared_ptr<Texture2D> Texture2D::FromBytes(std::span<const uint8_t> bytes,
                                                const std::string& what) {
  // An empty span gives no stream and ends in the error branch. The 1 passed to IMG_Load_RW makes
  // it close the stream, even when decoding fails.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfacePtr s(rw ? IMG_Load_RW(rw, 1) : nullptr);
  if (!s) {
    Log::Error("[Error] Cannot read picture '" + what + "': " + IMG_GetError());
    return nullptr;
  }
  auto t = std::make_shared<Texture2D>(std::move(s));
  // Decoding can succeed and the conversion to ARGB8888 still fail, which leaves the texture
  // without a surface.
  return t->surface() ? t : nullptr;
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
  // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
  // the cast to pixels.
  auto* row =
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
  row[x] = Pack(c);
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                              y * surface_->pitch);
  Uint32 p = row[x];
  return {((p >> 16) & 255) / 255.f, ((p >> 8) & 255) / 255.f, (p & 255) / 255.f,
          (p >> 24) / 255.f};
}

void Texture2D::Fill(Color c) {
  if (surface_) SDL_FillRect(surface_.get(), nullptr, Pack(c));
}

std::shared_ptr<Texture2D> ResourceTraits<Texture2D>::Load(const std::string& file,
                                                           const std::string& path) {
  SurfacePtr s(IMG_Load(file.c_str()));
  if (!s) {
    Log::Error("[Error] Cannot load texture '" + path + "' (" + file + "): " + IMG_GetError());
    return nullptr;
  }
  return std::make_shared<Texture2D>(std::move(s));
}

}  // namespace engine
