/*
 * Hashes the whole input in one call to libavutil and writes each digest byte as two hex digits,
 * high digit first.
 */
#include "engine/Md5.h"

extern "C" {
#include <libavutil/md5.h>
}

#include <cstdint>
#include <cstdio>

namespace engine {

std::string Md5Hex(std::string_view bytes) {
  uint8_t digest[16];
  av_md5_sum(digest, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::string hex;
  hex.reserve(32);
  char two[3];
  for (uint8_t b : digest) {
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  return hex;
}

}  // namespace engine
