/*
 * Feeds command-line flags, JSON texts and the shipped profile files to DeviceProfile, and checks
 * which fields they set and how bad input is refused. Most tests walk a table and give each row a
 * fresh profile, so one row cannot affect the next; the trace or failure message names the row.
 * The order test instead applies two flags to one profile, because there the second must build on
 * the first. Refusals must return false with an error text, and planted values show whether a
 * refused input still changed something.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/DeviceFlags.h"
#include "platform/DeviceProfile.h"

using engine::SystemLanguage;
using platform::ApplyDeviceFlag;
using platform::DeviceProfile;

namespace {

// One row of the table of accepted flags. The check is a function because flags differ in which
// fields they touch, and some touch several.
struct GoodFlag {
  const char* flag;
  const char* value;
  // Takes the profile as const, so the auto& parameter of each row's lambda binds to a const
  // object and a check cannot alter it.
  std::function<void(const DeviceProfile&)> check;
};

}  // namespace

TEST(DeviceFlags, EachFlagChangesWhatItNames) {
  // Several rows expect a normal form and not the text as typed: a scheme loses its capitals and
  // its ://, a bare CAMERA gains the android.permission. prefix, and the server base loses its
  // trailing slash. A navigation bar height of 0 means no bar at all.
  const GoodFlag cases[] = {
      {"--platform", "desktop",
       [](auto& d) { EXPECT_EQ(d.platform, engine::RuntimePlatform::LinuxPlayer); }},
      {"--platform", "android",
       [](auto& d) { EXPECT_EQ(d.platform, engine::RuntimePlatform::Android); }},
      {"--country", "kr",
       [](auto& d) {
         EXPECT_EQ(d.country, "KR");
         // The locale is rebuilt from the default language en and the new country.
         EXPECT_EQ(d.locale, "en_KR");
       }},
      {"--language", "ko",
       [](auto& d) {
         EXPECT_EQ(d.language, "ko");
         // The language flag also moves the engine's language, which the game reads as an enum.
         EXPECT_EQ(d.systemLanguage, SystemLanguage::Korean);
       }},
      {"--language", "iw",
       [](auto& d) {
         EXPECT_EQ(d.language, "iw");  // the legacy code stays as the platform reports it
         EXPECT_EQ(d.systemLanguage, SystemLanguage::Hebrew);
       }},
      {"--locale", "zh-TW",
       [](auto& d) {
         EXPECT_EQ(d.language, "zh");
         EXPECT_EQ(d.country, "TW");
         // The country decides the script: zh with TW gives Traditional. A hyphen separates the
         // parts as well as an underscore does.
         EXPECT_EQ(d.systemLanguage, SystemLanguage::ChineseTraditional);
       }},
      {"--system-language", "Japanese",
       [](auto& d) { EXPECT_EQ(d.systemLanguage, SystemLanguage::Japanese); }},
      {"--screen", "1200x1920",
       [](auto& d) {
         EXPECT_EQ(d.screenWidth, 1200);
         EXPECT_EQ(d.screenHeight, 1920);
         // The screen size alone does not create an explicit safe area.
         EXPECT_FALSE(d.safeArea.has_value());
       }},
      {"--navigation-bar", "126",
       [](auto& d) {
         EXPECT_TRUE(d.hasNavigationBar);
         EXPECT_EQ(d.navigationBarHeight, 126);
       }},
      {"--navigation-bar", "0", [](auto& d) { EXPECT_FALSE(d.hasNavigationBar); }},
      {"--deep-link", "qmpolicedetective://open?event=7",
       [](auto& d) { EXPECT_EQ(d.deepLink, "qmpolicedetective://open?event=7"); }},
      {"--test-mode", "", [](auto& d) { EXPECT_TRUE(d.testMode); }},
      {"--no-network", "", [](auto& d) { EXPECT_FALSE(d.networkAvailable); }},
      {"--free-bytes", "104857600", [](auto& d) { EXPECT_EQ(d.freeBytes, 104857600); }},
      {"--installed-scheme", "KakaoTalk://",
       [](auto& d) { EXPECT_EQ(d.installedSchemes, std::vector<std::string>{"kakaotalk"}); }},
      {"--permission", "CAMERA=granted",
       [](auto& d) { EXPECT_EQ(d.permissions.at("android.permission.CAMERA"), "granted"); }},
      {"--os-release", "14", [](auto& d) { EXPECT_EQ(d.osRelease, "14"); }},
      {"--safe-area", "0,80,1080,2200", [](auto& d) { EXPECT_EQ(d.SafeArea().height, 2200); }},
      {"--server-base", "http://127.0.0.1:4000/",
       [](auto& d) { EXPECT_EQ(d.extra.at("serverBase"), "http://127.0.0.1:4000"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.flag) + " " + c.value);
    DeviceProfile d;
    std::string error;
    // Stops the whole test on a refusal, since checking an unchanged profile would only add
    // misleading failures.
    ASSERT_TRUE(ApplyDeviceFlag(c.flag, c.value, d, error)) << error;
    c.check(d);
  }
}

TEST(DeviceFlags, BadValuesAreRefusedAndChangeNothing) {
  // The rows cover unknown names, wrong shapes, zero or negative numbers and a flag that does not
  // exist. In the width-by-height form, 0x1920 is a width of 0.
  const std::pair<const char*, const char*> cases[] = {
      {"--platform", "ios"},
      {"--country", "Korea"},
      {"--language", "k1"},
      {"--locale", "x"},
      {"--system-language", "Klingon"},
      {"--screen", "1080"},
      {"--screen", "0x1920"},
      {"--screen", "axb"},
      {"--dpi", "-3"},
      {"--safe-area", "1,2,3"},
      {"--navigation-bar", "-1"},
      {"--free-bytes", "-5"},
      {"--free-bytes", "lots"},
      {"--installed-scheme", "://"},
      {"--permission", "CAMERA"},
      {"--permission", "CAMERA=maybe"},
      {"--server-base", "ftp://host"},
      {"--server-base", "http://a b"},
      {"--server-base", "http:///path"},
      {"--bogus", ""},
  };
  for (const auto& [flag, value] : cases) {
    SCOPED_TRACE(std::string(flag) + " " + value);
    DeviceProfile d;
    // Known values are planted so that a half-applied flag shows: if the refused --screen 1080
    // still stored its width, 720 would have become 1080.
    d.country = "FR";
    d.screenWidth = 720;
    std::string error;
    EXPECT_FALSE(ApplyDeviceFlag(flag, value, d, error));
    // The message must name the flag, so that a user with several on the command line can tell
    // which one was refused.
    EXPECT_NE(error.find(flag), std::string::npos) << error;
    EXPECT_EQ(d.country, "FR");
    EXPECT_EQ(d.screenWidth, 720);
    // An accepted server base lands in extra, so an empty map shows that the refused addresses
    // were not kept.
    EXPECT_TRUE(d.extra.empty());
  }
}

TEST(DeviceFlags, LaterFlagsWinAndTheLocaleFollows) {
  DeviceProfile d;
  std::string error;
  ASSERT_TRUE(ApplyDeviceFlag("--locale", "zh_TW", d, error));
  // Replaces only the country: zh_TW becomes zh_CN, and the system language is worked out again,
  // from Traditional to Simplified.
  ASSERT_TRUE(ApplyDeviceFlag("--country", "CN", d, error));
  EXPECT_EQ(d.locale, "zh_CN");
  EXPECT_EQ(d.systemLanguage, SystemLanguage::ChineseSimplified);

  EXPECT_EQ(platform::DeviceFlagArity("--test-mode"), 0);
  EXPECT_EQ(platform::DeviceFlagArity("--screen"), 1);
  // -1 marks a name that is not a device flag, as opposed to 0 for a flag that takes no value.
  EXPECT_EQ(platform::DeviceFlagArity("--frames"), -1);
}

TEST(DeviceProfiles, ShippedProfilesDescribeTheirDevices) {
  struct Expect {
    const char* file;
    const char* country;
    SystemLanguage language;
    int width;
    bool network;
  };
  const Expect cases[] = {
      {"ko_phone.json", "KR", SystemLanguage::Korean, 1080, true},
      {"us_tablet.json", "US", SystemLanguage::English, 1600, true},
      {"ja_phone.json", "JP", SystemLanguage::Japanese, 1080, true},
      {"zh_tw_phone.json", "TW", SystemLanguage::ChineseTraditional, 720, true},
      {"fr_phone_offline.json", "FR", SystemLanguage::French, 1080, false},
  };
  // The macro is a string literal, which the compiler joins with the rest of the path.
  const std::filesystem::path dir = PD_SOURCE_DIR "/resources/devices";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    DeviceProfile d;
    std::string error;
    ASSERT_TRUE(DeviceProfile::FromFile((dir / c.file).string(), d, error)) << error;
    EXPECT_EQ(d.platform, engine::RuntimePlatform::Android);
    EXPECT_EQ(d.country, c.country);
    EXPECT_EQ(d.systemLanguage, c.language);
    EXPECT_EQ(d.screenWidth, c.width);
    EXPECT_EQ(d.networkAvailable, c.network);
  }
}

TEST(DeviceProfiles, MalformedProfilesAreClearErrors) {
  // Covers cut-off JSON, a root that is not an object, wrong types, negative numbers and an
  // unknown key. A misspelt key is thus an error and is not skipped silently.
  const char* cases[] = {
      "{",
      "[1, 2]",
      R"({"screen": {"width": -1, "height": 10}})",
      R"({"screen": 5})",
      R"({"network": "no"})",
      R"({"freeBytes": -5})",
      R"({"navigationBar": "yes"})",
      R"({"country": 82})",
      R"({"colour": "blue"})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    DeviceProfile d;
    // The row with a numeric country would show here if the value were written before its type was
    // checked.
    d.country = "FR";
    std::string error;
    EXPECT_FALSE(DeviceProfile::FromJsonText(text, d, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(d.country, "FR");
  }
}

TEST(DeviceProfileTest, ProfilesOverrideTheDefaultsAndBadOnesSayWhy) {
  platform::DeviceProfile p;
  std::string error;
  ASSERT_TRUE(platform::DeviceProfile::FromJsonText(
      R"({"country": "KR", "language": "ko", "locale": "ko_KR", "model": "SM-T500",
          "screen": {"width": 2000, "height": 1200}, "safeArea": [80, 0, 1840, 1200],
          "navigationBar": {"visible": true, "height": 96}})",
      p, error))
      << error;
  // The text gives no system language; it follows from the language ko.
  EXPECT_EQ(p.systemLanguage, SystemLanguage::Korean);
  EXPECT_EQ(p.screenWidth, 2000);
  // The array holds x, y, width and height: 80 + 1840 = 1920, which leaves 80 of the 2000 pixels
  // free on the right too.
  EXPECT_FLOAT_EQ(p.SafeArea().width, 1840);
  EXPECT_EQ(p.navigationBarHeight, 96);

  const char* bad[] = {"not json",
                       "[1, 2]",
                       R"({"screen": {"width": "wide", "height": 1}})",
                       R"({"screen": {"width": 0, "height": 100}})",
                       R"({"platform": "Toaster"})",
                       R"({"colour": "red"})"};
  for (const char* text : bad) {
    platform::DeviceProfile q;
    // The string is shared by all rows, so an old message must not pass for this row's.
    error.clear();
    EXPECT_FALSE(platform::DeviceProfile::FromJsonText(text, q, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}
