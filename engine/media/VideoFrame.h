#pragma once
#include <cstdint>
#include <vector>

namespace engine::media {

// One decoded picture: RGBA bytes in memory order (SDL_PIXELFORMAT_RGBA32), rows packed.
struct VideoFrame {
  double pts = 0.0;         // seconds from the start of the clip
  std::uint64_t index = 0;  // counts up with every decoded picture: a new index means a new image
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  int pitch() const { return width * 4; }
};

}  // namespace engine::media
