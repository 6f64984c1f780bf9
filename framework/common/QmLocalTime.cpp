/*
 * Formats the current time and gives the zone offset, both asking PinnedOffset first and falling
 * back to the system zone when no usable value is pinned.
 */
#include "framework/common/QmLocalTime.h"

#include <charconv>
#include <chrono>
#include <ctime>

#include "engine/Engine.h"
#include "platform/Platform.h"

namespace {

bool PinnedOffset(int& out) {
  // Asked from the cloud SDK's threads too: look the platform up, never install it.
  auto* p = platform::Platform::Find();
  if (!p) return false;
  const auto& extra = p->device().extra;
  auto it = extra.find("utc_offset_seconds");
  if (it == extra.end()) return false;
  const std::string& s = it->second;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be a number: "32400" is taken, "32400s" is refused.
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string QmLocalTime::NowLogText() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  int pinned = 0;
  if (PinnedOffset(pinned)) {
    // Shifting first lets gmtime_r give the pinned wall clock: with 32400, 15:00 UTC reads 00:00
    // next day.
    std::time_t shifted = now + pinned;
    gmtime_r(&shifted, &tm);
  } else {
    localtime_r(&now, &tm);
  }
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

int QmLocalTime::UtcOffsetSeconds() {
  int pinned = 0;
  if (PinnedOffset(pinned)) return pinned;
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return static_cast<int>(tm.tm_gmtoff);
}
