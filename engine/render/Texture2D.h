#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/render/SdlHandles.h"

namespace engine {

// Pixels kept in memory (ARGB8888): a downloaded or loaded picture, or one filled by code.
// The renderer uploads it again whenever its version changes.
class Texture2D {
 public:
  Texture2D(int width, int height);
  explicit Texture2D(SurfacePtr surface);
  Texture2D(const Texture2D&) = delete;

  // PNG or JPEG bytes; null (and a log line naming `what`) when they are not a picture.
  static std::shared_ptr<Texture2D> FromBytes(std::span<const uint8_t> bytes,
                                              const std::string& what);

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  SDL_Surface* surface() const { return surface_.get(); }

  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void Fill(Color c);
  // Marks the pixels changed.
  void Apply() { ++version_; }

 private:
  uint64_t id_;
  uint64_t version_ = 1;
  SurfacePtr surface_;
};

template <>
struct ResourceTraits<Texture2D> {
  static constexpr std::array<const char*, 3> extensions{".png", ".jpg", ".jpeg"};
  static std::shared_ptr<Texture2D> Load(const std::string& file, const std::string& path);
};

}  // namespace engine
