#pragma once
#include <string>

// Local time as the framework reports it. A device profile may pin the zone with the extra
// value "utc_offset_seconds", so a run can play a device elsewhere in the world.
class QmLocalTime {
 public:
  // "yyyy-MM-dd HH:mm:ss" in device local time.
  static std::string NowLogText();
  // The local zone's offset from UTC now, in whole seconds.
  static int UtcOffsetSeconds();
};
