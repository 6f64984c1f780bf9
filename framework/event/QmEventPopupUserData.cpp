/*
 * Converts between 14-digit local times and a plain count of seconds, and gathers the time,
 * country and language that events are judged by. Dates go through a day count whose years start
 * in March, which puts the leap day at the end of a year. Parse and Format are inverses for real
 * dates of four-digit years, so history times can be stored as text and compared as numbers.
 */
#include "framework/event/QmEventPopupUserData.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "platform/Platform.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "framework/common/QmLocalTime.h"
#include "framework/native/LanguageCode.h"
#include "framework/native/QmNativeManager.h"

namespace {

// Days from 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February belong to the year before, as its months 10 and 11.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March, where (153 * month + 2) / 5 gives the days before a month: April is month
  // 1, so 155 / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days. For 0001-01-01 the day within the era is 306, so taking
  // 306 away gives 0.
  return era * 146097 + doe - 306;  // 0001-01-01 is day 0
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The terms even out leap days, so that dividing by 365 cannot run into the next year on the
  // last day of a leap year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

bool IsLeap(int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Unix seconds 0 as a local date: 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

}  // namespace

std::optional<int64_t> QmEventPopupDate::Parse(const std::string& text) {
  if (text.size() != 14) return std::nullopt;
  // Signs and spaces are refused here, so stoi below sees nothing but digits and cannot throw.
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  auto num = [&](size_t at, size_t n) { return std::stoi(text.substr(at, n)); };
  const int64_t year = num(0, 4);
  const int month = num(4, 2), day = num(6, 2), hour = num(8, 2), minute = num(10, 2),
            second = num(12, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  // "00010102000001" is one day and one second: 1 * 86400 + 1 = 86401.
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::string QmEventPopupDate::Format(int64_t seconds) {
  // A negative count would give negative parts; it becomes the earliest moment, "00010101000000".
  if (seconds < 0) seconds = 0;
  int64_t year = 0;
  int month = 0, day = 0;
  CivilFromDays(seconds / 86400, year, month, day);
  const int64_t rest = seconds % 86400;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld%02d%02d%02lld%02lld%02lld", static_cast<long long>(year),
                month, day, static_cast<long long>(rest / 3600),
                static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
  return buf;
}

int64_t QmEventPopupUserData::Now() {
  if (auto* p = platform::Platform::Find()) {
    const auto& extra = p->device().extra;
    // A pinned text that does not parse is passed over, and the system clock below is used.
    if (auto it = extra.find(kPinnedTimeKey); it != extra.end())
      if (auto pinned = QmEventPopupDate::Parse(it->second))
        return *pinned + static_cast<int64_t>(engine::Time::unscaledTime());
  }
  // Adding the zone offset turns Unix time into local time, which the zoneless count needs.
  const int64_t unix = static_cast<int64_t>(std::time(nullptr)) + QmLocalTime::UtcOffsetSeconds();
  return kUnixEpochDays * 86400 + unix;
}

QmEventPopupUserData QmEventPopupUserData::Make() {
  QmEventPopupUserData data;
  data.presentDateTime = Now();
  data.countryCode = QmNativeManager::GetCountryCodeFromNative();
  data.languageCode = LanguageCode::GetCode(engine::Application::systemLanguage()).value_or("");
  return data;
}
