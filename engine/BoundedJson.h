#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reading JSON that came from outside without trusting it: nlohmann's parser recurses once
// per nesting level, so a hostile file of brackets would use up the stack (on whatever thread
// reads it); the depth and the size are checked first, and nothing throws.
struct BoundedJson {
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
  static constexpr int kMaxDepth = 64;

  static bool NestingWithin(std::string_view text, int maxDepth = kMaxDepth);
  // A regular file of at most kMaxFileBytes holding a JSON object; none with `error` set.
  static std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file,
                                                  std::string& error);
};

}  // namespace engine
