/*
 * Formats and parses dates by a small set of tokens, turns second counts into clock text and back,
 * and supplies the current time. Format and Parse share one token table and throw on bad input.
 * The date conversions to and from text and SetHWSDateTime catch that, log it and return a
 * fallback, while AddDays and ConvertTextToTimeSeconds let exceptions through. UtcNow is derived
 * from LocalNow and has the same type, so the type does not tell which of the two a value holds.
 */
#include "framework/push/DateTimeUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/common/QmLocalTime.h"
#include "platform/Platform.h"

using namespace std::chrono;

namespace {

// Every year in this range fits the four digits of "yyyy".
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// The order is also the index into value[] in Parse, so the two must change together.
enum class Field { Year, Month, Day, Hour, Minute, Second };
struct Token {
  std::string_view text;
  Field field;
};
// Case matters: "MM" is the month and "mm" the minute.
constexpr Token kTokens[] = {{"yyyy", Field::Year}, {"MM", Field::Month},  {"dd", Field::Day},
                             {"HH", Field::Hour},   {"mm", Field::Minute}, {"ss", Field::Second}};

// No token is the start of another, so the table order does not affect the match. Near the end of
// the format substr() returns fewer characters, which cannot equal a whole token.
const Token* TokenAt(std::string_view format, std::size_t i) {
  for (const Token& t : kTokens)
    if (format.substr(i, t.text.size()) == t.text) return &t;
  return nullptr;
}

void CheckYear(int year) {
  if (year < kMinYear || year > kMaxYear)
    throw std::out_of_range("the date is outside the years 1 to 9999 (year " +
                            std::to_string(year) + ")");
}

// Two digits are a minimum, not a limit: 5 gives "05" and 125 gives "125".
std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// An integer the way the phone's parser takes one: blanks around it and a sign allowed.
int ParseInt(std::string_view text) {
  // isspace() is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  // from_chars reads a minus sign but not a plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Comparing `end` refuses trailing text such as "12a"; a number too large for int is reported
  // through `ec`.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("input string '" + std::string(text) +
                                "' was not in a correct format");
  return value;
}

}  // namespace

// With 60 and 3600 as the two constants, 75 gives the parts 01 and 15, and 3725 gives 01, 125 / 60
// = 02 and 05. Hours do not roll over into days: 90000 gives 25 hours.
std::string DateTimeUtils::ConvertTimeSecondsToText(int timeSeconds) {
  if (timeSeconds < PER_SEC_ONE_HOUR)
    return TwoDigits(timeSeconds / PER_SEC_ONE_MIN) + SPLIT_TEXT_TIME +
           TwoDigits(timeSeconds % PER_SEC_ONE_MIN);
  return TwoDigits(timeSeconds / PER_SEC_ONE_HOUR) + SPLIT_TEXT_TIME +
         TwoDigits(timeSeconds % PER_SEC_ONE_HOUR / PER_SEC_ONE_MIN) + SPLIT_TEXT_TIME +
         TwoDigits(timeSeconds % PER_SEC_ONE_MIN);
}

// Returns -1 for text without a separator, but throws when a part is not a number, so callers face
// two kinds of failure. Parts are not limited to 59: "90:00" is 90 minutes.
int DateTimeUtils::ConvertTextToTimeSeconds(const std::string& timeText) {
  if (timeText.empty() || timeText.find(SPLIT_TEXT_TIME) == std::string::npos) return -1;
  std::vector<int> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = timeText.find(SPLIT_TEXT_TIME, start);
    // In the last round `colon` is npos; the length is then larger than what is left, and substr()
    // cuts it to the end of the text.
    parts.push_back(ParseInt(std::string_view(timeText).substr(start, colon - start)));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (parts.size() == 3) return parts[0] * PER_SEC_ONE_HOUR + parts[1] * PER_SEC_ONE_MIN + parts[2];
  return parts[0] * PER_SEC_ONE_MIN + parts[1];
}

std::string DateTimeUtils::Format(LocalDateTime dateTime, const std::string& format) {
  // floor rounds down before 1970 too, where plain truncation would give the following day and a
  // negative time of day.
  const auto day = floor<days>(dateTime);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> time{dateTime - day};
  const int year = static_cast<int>(ymd.year());
  // Also keeps the year within the small buffer used below.
  CheckYear(year);
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const Token* t = TokenAt(format, i);
    // Characters outside the tokens are copied as they are, such as the slashes in "yyyy/MM/dd".
    if (!t) {
      out += format[i++];
      continue;
    }
    i += t->text.size();
    switch (t->field) {
      case Field::Year: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04d", year);
        out += buf;
        break;
      }
      case Field::Month:
        out += TwoDigits(static_cast<int>(unsigned(ymd.month())));
        break;
      case Field::Day:
        out += TwoDigits(static_cast<int>(unsigned(ymd.day())));
        break;
      case Field::Hour:
        out += TwoDigits(static_cast<int>(time.hours().count()));
        break;
      case Field::Minute:
        out += TwoDigits(static_cast<int>(time.minutes().count()));
        break;
      case Field::Second:
        out += TwoDigits(static_cast<int>(time.seconds().count()));
        break;
    }
  }
  return out;
}

// Strict counterpart of Format: each token takes exactly its own number of digits and other
// characters must match. "2024-3-05" fails for "yyyy-MM-dd" because the month would be "3-".
LocalDateTime DateTimeUtils::Parse(const std::string& text, const std::string& format) {
  const auto invalid = [&] {
    return std::invalid_argument("'" + text + "' is not a date of the form " + format);
  };
  // Fields the format does not name keep these values, so "HH:mm" yields a time on 1 January of
  // year 1.
  int value[6] = {kMinYear, 1, 1, 0, 0, 0};
  std::size_t at = 0;
  for (std::size_t i = 0; i < format.size();) {
    const Token* t = TokenAt(format, i);
    if (!t) {
      if (at >= text.size() || text[at] != format[i]) throw invalid();
      ++at;
      ++i;
      continue;
    }
    i += t->text.size();
    const std::size_t n = t->text.size();
    if (at + n > text.size()) throw invalid();
    int v = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const char c = text[at + k];
      if (c < '0' || c > '9') throw invalid();
      v = v * 10 + (c - '0');
    }
    at += n;
    value[static_cast<int>(t->field)] = v;
  }
  // Text left over after the format has ended is refused.
  if (at != text.size()) throw invalid();
  const year_month_day ymd{year{value[0]}, month{unsigned(value[1])}, day{unsigned(value[2])}};
  // ok() knows the length of each month, so 31 April and 29 February 2023 are refused. The upper
  // year limit needs no test, since four digits end at 9999.
  if (value[0] < kMinYear || !ymd.ok() || value[3] > 23 || value[4] > 59 || value[5] > 59)
    throw invalid();
  return local_days{ymd} + hours{value[3]} + minutes{value[4]} + seconds{value[5]};
}

LocalDateTime DateTimeUtils::AddDays(LocalDateTime dateTime, int days) {
  // The parameter hides the type of the same name, hence the full std::chrono::days.
  const LocalDateTime later = dateTime + std::chrono::days{days};
  CheckYear(static_cast<int>(year_month_day{floor<std::chrono::days>(later)}.year()));
  return later;
}

// An empty result stands for a failure, with the reason in the log.
std::string DateTimeUtils::ConvertDateTimeToText(LocalDateTime dateTime,
                                                 const std::string& format) {
  try {
    return Format(dateTime, format);
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("ConvertDateTimeToText :") + e.what());
    return "";
  }
}

// Unreadable text yields the current UTC time, which the caller cannot tell from a parsed date;
// only the log shows it.
LocalDateTime DateTimeUtils::ConvertTextToDateTime(const std::string& txtDateTime,
                                                   const std::string& format) {
  try {
    return Parse(txtDateTime, format);
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("ConvertTextToDateTime :") + e.what());
    return UtcNow();
  }
}

// Keeps the day and replaces the time of day by building a text and parsing it. Clamping keeps
// each part at two valid digits: 5 March 2024 with 25, -5 and 30 becomes "20240305230030", which
// is 23:00:30.
LocalDateTime DateTimeUtils::SetHWSDateTime(LocalDateTime standardTime, int hour, int min,
                                            int sec) {
  try {
    const std::string text = Format(standardTime, "yyyyMMdd") + TwoDigits(std::clamp(hour, 0, 23)) +
                             TwoDigits(std::clamp(min, 0, 59)) + TwoDigits(std::clamp(sec, 0, 59));
    return Parse(text, "yyyyMMddHHmmss");
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("SetHWSDateTime :") + e.what());
    return UtcNow();
  }
}

// A "local_time" entry from the device takes the place of the system clock.
LocalDateTime DateTimeUtils::LocalNow() {
  if (auto* p = platform::Platform::Find()) {
    const auto& extra = p->device().extra;
    if (auto it = extra.find("local_time"); it != extra.end()) {
      try {
        // The entry is a fixed text, so the whole seconds since startup are added to keep it
        // moving. Without a running engine nothing is added.
        const double run = engine::Engine::HasCurrent() ? engine::Time::realtimeSinceStartup() : 0;
        return Parse(it->second, "yyyyMMddHHmmss") +
               seconds{static_cast<long long>(std::floor(run))};
      } catch (const std::exception& e) {
        // An unreadable entry is logged, and control falls through to the system clock.
        engine::Log::Error("[Push] device clock \"local_time\" ignored: " + std::string(e.what()));
      }
    }
  }
  // system_clock counts in UTC, so the offset is added to get local time.
  const auto now = floor<seconds>(system_clock::now()).time_since_epoch();
  return LocalDateTime{now + seconds{QmLocalTime::UtcOffsetSeconds()}};
}

// Taking the offset off LocalNow() keeps both clocks in step when "local_time" is in use; with the
// system clock the offset cancels out.
LocalDateTime DateTimeUtils::UtcNow() {
  return LocalNow() - seconds{QmLocalTime::UtcOffsetSeconds()};
}
