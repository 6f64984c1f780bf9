#pragma once
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine::media {

// The one place media code reports problems. Call it from the main thread only: decoder
// threads hand their errors over instead.
inline void LogError(std::string_view message) {
  Log::Error("[Error] " + std::string(message));
}

}  // namespace engine::media
