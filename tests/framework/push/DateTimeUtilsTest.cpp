/*
 * Checks the push framework's date and string helpers: times of day in seconds, dates as text, day
 * arithmetic and joined lines, each with its limits and its way of failing. The expected dates
 * come from one small builder, so a check compares whole points in time, exact to the second. Some
 * failures return a fallback and leave a log line, others throw, and the tests pin down which is
 * which. The last test starts the simulated game, because the device clock is set by the profile
 * the game starts with.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "engine/Log.h"
#include "framework/push/DateTimeUtils.h"
#include "framework/push/StringUtils.h"
#include "tests/support/framework/FrameworkFixture.h"

using namespace std::chrono;

namespace {

// The time parts default to zero, so At(2026, 3, 1) is midnight on that day.
LocalDateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
  return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST(DateTimeUtilsTest, SecondsAndTimeTextsConvertBothWays) {
  struct Case {
    int seconds;
    const char* text;
  };
  // The hours field appears only from 3600 on and may outgrow two digits: 3725 = 1·3600 + 2·60 + 5
  // gives "01:02:05", and 360000 / 3600 gives "100".
  for (const Case c : {Case{0, "00:00"}, Case{75, "01:15"}, Case{3599, "59:59"},
                       Case{3600, "01:00:00"}, Case{3725, "01:02:05"}, Case{360000, "100:00:00"}}) {
    EXPECT_EQ(DateTimeUtils::ConvertTimeSecondsToText(c.seconds), c.text);
    EXPECT_EQ(DateTimeUtils::ConvertTextToTimeSeconds(c.text), c.seconds) << c.text;
  }
  // A text without a colon is answered with -1, while a part that is no number throws, so a caller
  // has to deal with both.
  EXPECT_EQ(DateTimeUtils::ConvertTextToTimeSeconds("90"), -1);
  EXPECT_EQ(DateTimeUtils::ConvertTextToTimeSeconds(""), -1);
  EXPECT_EQ(DateTimeUtils::ConvertTextToTimeSeconds("1:2:3:4"), 62) << "first·60 + second";
  EXPECT_THROW(DateTimeUtils::ConvertTextToTimeSeconds("1:xx"), std::invalid_argument);
  EXPECT_THROW(DateTimeUtils::ConvertTextToTimeSeconds("1:"), std::invalid_argument);
}

TEST(DateTimeUtilsTest, DatesFormatAndParseInTheFrameworksFormats) {
  const LocalDateTime d = At(2026, 12, 24, 22, 5, 9);
  EXPECT_EQ(DateTimeUtils::ConvertDateTimeToText(d, "yyyyMMddHHmmss"), "20261224220509");
  EXPECT_EQ(DateTimeUtils::ConvertDateTimeToText(d, "yyyy.MM.dd"), "2026.12.24");
  EXPECT_EQ(DateTimeUtils::ConvertDateTimeToText(d, "yyyy-MM-dd HH:mm:ss"), "2026-12-24 22:05:09");
  EXPECT_EQ(DateTimeUtils::ConvertTextToDateTime("20261224220509", "yyyyMMddHHmmss"), d);
  // Years 1 and 9999 are the ends of the accepted range, and a format without time fields leaves
  // the time at midnight.
  EXPECT_EQ(DateTimeUtils::ConvertTextToDateTime("0001.01.01", "yyyy.MM.dd"), At(1, 1, 1));
  EXPECT_EQ(DateTimeUtils::ConvertDateTimeToText(At(9999, 12, 31, 23, 59, 59), "yyyyMMddHHmmss"),
            "99991231235959");
}

TEST(DateTimeUtilsTest, BadTextsAndDatesGiveALogLineAndTheFallback) {
  engine::Log::ClearEntries();
  // Each text breaks one rule: 13 digits, month 13, 30 February, hour 24, a letter among the
  // digits, 15 digits, year 0.
  for (const char* bad : {"2026122422050", "20261324220509", "20260230000000", "20261224240000",
                          "2026122422050x", "202612242205091", "00001224220509"}) {
    const auto before = floor<seconds>(system_clock::now()).time_since_epoch();
    const LocalDateTime got = DateTimeUtils::ConvertTextToDateTime(bad, "yyyyMMddHHmmss");
    // The fallback reads the clock after "before" was taken, so a few seconds of difference are
    // allowed.
    EXPECT_NEAR(static_cast<double>(got.time_since_epoch().count()),
                static_cast<double>(before.count()), 5)
        << bad << ": the current UTC time";
  }
  EXPECT_EQ(engine::Log::Count("[Exception] ConvertTextToDateTime :"), 7);
  EXPECT_EQ(DateTimeUtils::ConvertDateTimeToText(At(10000, 1, 1), "yyyy"), "");
  EXPECT_TRUE(engine::Log::Contains("[Exception] ConvertDateTimeToText :"));
  // 30 December plus 5 days would be 4 January 10000, past the last year, and this call throws
  // instead of falling back.
  EXPECT_THROW(DateTimeUtils::AddDays(At(9999, 12, 30), 5), std::out_of_range);
  EXPECT_EQ(DateTimeUtils::AddDays(At(2026, 2, 27), 2), At(2026, 3, 1));
}

TEST(DateTimeUtilsTest, SetHWSDateTimeKeepsTheDayAndClampsTheTime) {
  const LocalDateTime d = At(2026, 12, 24, 22, 5, 9);
  EXPECT_EQ(DateTimeUtils::SetHWSDateTime(d, 9, 0, 0), At(2026, 12, 24, 9));
  // Each part is clamped by itself and nothing carries over: 30 becomes 23, -4 becomes 0 and 75
  // becomes 59, all on the same day.
  EXPECT_EQ(DateTimeUtils::SetHWSDateTime(d, 30, -4, 75), At(2026, 12, 24, 23, 0, 59));
  EXPECT_EQ(DateTimeUtils::SetHWSDateTime(At(1, 1, 1, 5), 9, 0, 0), At(1, 1, 1, 9));
}

TEST(StringUtilsTest, JoinsWithLineBreaksAndLogsNothingToJoin) {
  const std::array<std::string, 3> three{"a", "", "c"};
  EXPECT_EQ(StringUtils::CombinStringWithNewline(three), "a\n\nc");
  engine::Log::ClearEntries();
  EXPECT_EQ(StringUtils::CombinStringWithNewline({}), "");
  EXPECT_TRUE(engine::Log::Contains("[Exception] params null or empty"));
}

class DeviceClockTest : public FrameworkTest {};

TEST_F(DeviceClockTest, AProfileSetsTheDeviceClockWhichRunsWithTheGame) {
  platform::DeviceProfile d;
  d.extra["local_time"] = "20261222220000";
  d.extra["utc_offset_seconds"] = "32400";
  Start(d);
  EXPECT_EQ(DateTimeUtils::LocalNow(), At(2026, 12, 22, 22));
  // 32400 seconds are nine hours, so 22:00 local is 13:00 UTC. After 61.5 seconds the clock shows
  // 22:01:01, with the half second dropped.
  EXPECT_EQ(DateTimeUtils::UtcNow(), At(2026, 12, 22, 13));
  h->RunSeconds(61.5);
  EXPECT_EQ(DateTimeUtils::LocalNow(), At(2026, 12, 22, 22, 1, 1));

  // An unreadable time falls back to the real clock, but the offset still set in the profile is
  // applied to it.
  d.extra["local_time"] = "yesterday";
  Start(d);
  const auto wall = floor<seconds>(system_clock::now()).time_since_epoch() + seconds{32400};
  EXPECT_NEAR(static_cast<double>(DateTimeUtils::LocalNow().time_since_epoch().count()),
              static_cast<double>(wall.count()), 5);
  EXPECT_TRUE(engine::Log::Contains("device clock \"local_time\" ignored"));
}

}  // namespace
