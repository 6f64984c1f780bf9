/*
 * Stores each raster as a small header followed by its packed ARGB rows, in a file named by a hash
 * of the drawing and its size. Load checks the header, the rows and the exact length, and deletes
 * a file that fails. Store writes a temporary file and renames it into place. The methods change
 * no member, so several threads can use one cache together.
 */
#include "engine/render/RasterCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'P', 'D', 'R', 'A', 'S', 'T', '1', '\n'};

// Written to disk as it lies in memory: 8 + 4 + 4 + 8 = 24 bytes without padding, so a change of
// layout needs a new magic.
struct Header {
  char magic[8];
  int32_t width, height;
  uint64_t key;
};

}  // namespace

uint64_t RasterCache::Key(const std::string& drawing, int w, int h) {
  uint64_t k = 1469598103934665603ull;
  // Each byte is mixed in by XOR and multiply, modulo 2^64; a change here orphans the files
  // already stored.
  for (unsigned char c : drawing) k = (k ^ c) * 1099511628211ull;
  for (int v : {w, h}) k = (k ^ static_cast<uint32_t>(v)) * 1099511628211ull;
  return k;
}

std::filesystem::path RasterCache::File(uint64_t key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(key));
  return dir_ / name;
}

bool RasterCache::Has(uint64_t key) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(File(key), ec);
}

SurfacePtr RasterCache::Load(uint64_t key) const {
  const auto file = File(key);
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  Header h{};
  bool ok = in.read(reinterpret_cast<char*>(&h), sizeof h) &&
            std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key && h.width > 0 &&
            h.height > 0 && h.width <= 16384 && h.height <= 16384;
  SurfacePtr s;
  if (ok) {
    s.reset(SDL_CreateRGBSurfaceWithFormat(0, h.width, h.height, 32, SDL_PIXELFORMAT_ARGB8888));
    ok = s != nullptr;
    // Rows are read one by one because the surface's pitch may exceed width * 4.
    for (int y = 0; ok && y < h.height; ++y)
      ok = static_cast<bool>(
          in.read(static_cast<char*>(s->pixels) + y * s->pitch, std::streamsize(h.width) * 4));
    // Bytes left over mean damage just as missing ones do.
    ok = ok && in.peek() == std::char_traits<char>::eof();
  }
  if (!ok) {
    Log::Warning("[Debug] Raster cache file " + file.string() + " is damaged; drawing anew");
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return nullptr;
  }
  return s;
}

void RasterCache::Store(uint64_t key, SDL_Surface& raster) const {
  if (raster.format->format != SDL_PIXELFORMAT_ARGB8888) return;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const auto file = File(key);
  // Two threads may write the same raster: each through a file of its own.
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, ".%zx.part",
                std::hash<std::thread::id>()(std::this_thread::get_id()));
  auto part = file;
  part += suffix;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = raster.w;
    h.height = raster.h;
    h.key = key;
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    for (int y = 0; y < raster.h; ++y)
      out.write(static_cast<const char*>(raster.pixels) + y * raster.pitch,
                std::streamsize(raster.w) * 4);
    if (!out) {
      out.close();
      std::filesystem::remove(part, ec);
      return;
    }
  }
  // The stream is closed by now, so the finished file moves into place whole.
  std::filesystem::rename(part, file, ec);
  if (ec) std::filesystem::remove(part, ec);
}

}  // namespace engine
