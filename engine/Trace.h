#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The run trace: one JSON object per line with "frame", "t" (game time) and "ev".
class Trace {
 public:
  static bool Open(const std::string& file);
  static void Close();
  static bool enabled();
  static void SetClock(uint64_t frame, double time);
  static void Emit(const std::string& ev, nlohmann::json fields);
};

}  // namespace engine
