#pragma once
#include <chrono>
#include <string>

// A date and time to the second on the device's local clock.
using LocalDateTime = std::chrono::local_seconds;

// Time texts of the framework: "mm:ss" / "hh:mm:ss" durations and dates in formats such as
// "yyyyMMddHHmmss" (tokens yyyy, MM, dd, HH, mm, ss; any other character stands for itself).
// Dates run from year 1 to 9999; a date outside that range is an error, as on the phone.
class DateTimeUtils {
 public:
  static constexpr int PER_SEC_ONE_MIN = 60;
  static constexpr int PER_SEC_ONE_HOUR = 3600;
  static constexpr char SPLIT_TEXT_TIME = ':';

  static std::string ConvertTimeSecondsToText(int timeSeconds);
  // -1 for a text without ':'; a part that is not a number throws std::invalid_argument.
  static int ConvertTextToTimeSeconds(const std::string& timeText);
  // The empty string, with a log line, when `dateTime` cannot be written.
  static std::string ConvertDateTimeToText(LocalDateTime dateTime, const std::string& format);
  // The current UTC time, with a log line, when `txtDateTime` does not match `format` exactly.
  static LocalDateTime ConvertTextToDateTime(const std::string& txtDateTime,
                                             const std::string& format);
  // That day at hour:min:sec (clamped to a valid time); the current UTC time on error.
  static LocalDateTime SetHWSDateTime(LocalDateTime standardTime, int hour, int min, int sec);

  // Throwing forms of the two conversions, for callers that handle the error themselves.
  static std::string Format(LocalDateTime dateTime, const std::string& format);
  static LocalDateTime Parse(const std::string& text, const std::string& format);
  // `days` later (earlier when negative); throws std::out_of_range past the years 1-9999.
  static LocalDateTime AddDays(LocalDateTime dateTime, int days);

  // The device's clock. A device profile may set it with the extra value "local_time"
  // ("yyyyMMddHHmmss"): the clock then starts there and runs with the game's real time.
  static LocalDateTime LocalNow();
  static LocalDateTime UtcNow();
};
