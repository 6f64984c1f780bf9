#pragma once
#include <cstdint>
#include <string>

// When an event may show again and how many showings it has left.
struct QmEventPopupHistory {
  std::string eventId;
  std::string nextTime;  // "yyyyMMddHHmmss", local time
  int32_t exposeValue = 0;

  bool operator==(const QmEventPopupHistory&) const = default;
};
