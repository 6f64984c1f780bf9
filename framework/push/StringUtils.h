#pragma once
#include <span>
#include <string>

class StringUtils {
 public:
  static constexpr const char* kNewline = "\n";
  // The items joined by line breaks; the empty string, with a log line, for no items.
  static std::string CombinStringWithNewline(std::span<const std::string> arrayStr);
};
