/*
 * Stores a raster in an on-disk cache, reads it back and compares the pixels, then damages the
 * file to see it rejected. Keys come from the drawing's text and its pixel size together, so a
 * change in either leads to another entry.
 */
#include "engine/render/RasterCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempDir.h"
#include "tests/support/engine/RenderFixture.h"

using namespace engine;
using makerserver::testing::TempDir;

namespace {

// Neighbouring rows and columns get different values: 7 * x stays under 259 and 131 is no multiple
// of 7, so no two pixels of a 37 wide picture match and a shifted row would be noticed.
SurfacePtr Pattern(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          0x80000000u | static_cast<Uint32>(x * 7 + y * 131);
  return s;
}

}  // namespace

TEST(RasterCacheTest, ARasterReadsBackAsStoredAndADamagedOneIsDropped) {
  TempDir dir;
  RasterCache cache(dir.path());
  const uint64_t key = RasterCache::Key("<svg/>", 37, 21);
  EXPECT_NE(key, RasterCache::Key("<svg/>", 37, 22)) << "the size is part of the key";
  EXPECT_NE(key, RasterCache::Key("<svg />", 37, 21)) << "the drawing is part of the key";
  EXPECT_EQ(cache.Load(key), nullptr);

  SurfacePtr original = Pattern(37, 21);
  cache.Store(key, *original);
  SurfacePtr back = cache.Load(key);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->w, 37);
  ASSERT_EQ(back->h, 21);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 37; ++x)
      ASSERT_EQ(PixelAt(back.get(), x, y), PixelAt(original.get(), x, y));

  // Cut short, as by a crash in the middle of writing it by hand: not a raster any more.
  std::filesystem::path file;
  // Only one raster was stored, so the single file found here is its entry.
  for (auto& e : std::filesystem::directory_iterator(dir.path())) file = e.path();
  ASSERT_FALSE(file.empty());
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 5);
  EXPECT_EQ(cache.Load(key), nullptr);
  EXPECT_FALSE(std::filesystem::exists(file));
}
