#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A local date and time as whole seconds counted from 0001-01-01 00:00:00, with no zone: the
// event windows, the history and the first-open time are all written in device local time.
class QmEventPopupDate {
 public:
  // "yyyyMMddHHmmss"; none when the text is not exactly that or names no real moment.
  static std::optional<int64_t> Parse(const std::string& text);
  // What a value that does not parse counts as.
  static constexpr int64_t Earliest() { return 0; }
  static int64_t ParseOrEarliest(const std::string& text) {
    return Parse(text).value_or(Earliest());
  }
  static std::string Format(int64_t seconds);
  static constexpr int64_t Hours(int64_t h) { return h * 3600; }
};

// Who is looking and when: fixed when ShowPopup begins.
class QmEventPopupUserData {
 public:
  // The device profile can pin the clock with the extra value "local_time"
  // ("yyyyMMddHHmmss"): the run then starts at that moment and moves on with game time, so
  // a headless run judges the same events on any day.
  static constexpr const char* kPinnedTimeKey = "local_time";

  int64_t presentDateTime = 0;
  std::string countryCode;
  std::string languageCode;

  // Now, the device's country and its system language's code ("zh" for every Chinese).
  static QmEventPopupUserData Make();
  static int64_t Now();
};
