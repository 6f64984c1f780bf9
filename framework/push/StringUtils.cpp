/*
 * Joins texts with line breaks placed between items only, so "a" and "b" give two lines with no
 * trailing break.
 */
#include "framework/push/StringUtils.h"

#include "engine/Log.h"

std::string StringUtils::CombinStringWithNewline(std::span<const std::string> arrayStr) {
  if (arrayStr.empty()) {
    engine::Log::Exception("params null or empty");
    return "";
  }
  std::string out = arrayStr.front();
  for (auto it = arrayStr.begin() + 1; it != arrayStr.end(); ++it) {
    out += kNewline;
    out += *it;
  }
  return out;
}
