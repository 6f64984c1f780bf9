#pragma once
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace test_support {

// A path in the temporary folder that no other test run uses: prefix, random digits, suffix.
inline std::filesystem::path UniqueTempPath(std::string_view prefix, std::string_view suffix = {}) {
  std::random_device rd;
  return std::filesystem::temp_directory_path() /
         (std::string(prefix) + std::to_string(rd()) + std::to_string(rd()) + std::string(suffix));
}

}  // namespace test_support
