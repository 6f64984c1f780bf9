#pragma once
#include <cstdio>
#include <string_view>

namespace engine::media {

// The one place media code reports problems. Point it at the engine log once that exists.
// Call it from the main thread only: decoder threads hand their errors over instead.
inline void LogError(std::string_view message) {
  std::fprintf(stderr, "[Error] %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace engine::media
