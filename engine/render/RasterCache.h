#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/SdlHandles.h"

namespace engine {

// Rasters of large vector sprites kept on disk between runs: reading one back takes a
// fraction of the time rasterising it does, which is most of a scene's first frame. A file
// is written whole or not at all; one that does not read back as a raster is removed.
class RasterCache {
 public:
  // Smaller rasters are made about as fast as they are read.
  static constexpr int kMinPixels = 160 * 160;

  explicit RasterCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // The key of a drawing's raster at w x h.
  static uint64_t Key(const std::string& drawing, int w, int h);
  bool Has(uint64_t key) const;
  // Null when there is none.
  SurfacePtr Load(uint64_t key) const;
  void Store(uint64_t key, SDL_Surface& raster) const;

 private:
  std::filesystem::path File(uint64_t key) const;
  std::filesystem::path dir_;
};

}  // namespace engine
