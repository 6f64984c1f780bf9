/*
 * Checks what the app derives from its settings record, the device and the environment: the device
 * class, the app and store ids, the server addresses, and whether analytics events are written.
 * The results are read through static members, so a case prepares the device, starts the engine
 * and then sets or reads the record. ResetClassWide is called where a device class that was
 * already decided must be decided anew. Other tests give the JSON reader broken records and move
 * the servers by flag or environment variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"
#include "framework/bootstrap/QmProjectAppSettings.h"
#include "platform/DeviceFlags.h"
#include "platform/Platform.h"
#include "tests/support/framework/FrameworkFixture.h"

#include <filesystem>
#include <fstream>

#include "framework/analytics/QmAnalyticsManager.h"
#include "platform/cloud/CloudAnalytics.h"

using engine::RuntimePlatform;

class SettingAppInfoTest : public FrameworkTest {
 protected:
  // Environment variables belong to the process and outlive a test. Clearing them here works even
  // when a failed assertion ended the test early, and keeps a moved server out of the tests that
  // expect the default addresses.
  void TearDown() override {
    ::unsetenv(QmSettingAppInfomation::kServerBaseVariable);
    ::unsetenv(QmSettingAppInfomation::kReachabilityVariable);
    FrameworkTest::TearDown();
  }
  // Only the screen size is set; the other fields keep the defaults of the profile.
  static platform::DeviceProfile Screen(int w, int h) {
    platform::DeviceProfile d;
    d.screenWidth = w;
    d.screenHeight = h;
    return d;
  }
};

TEST_F(SettingAppInfoTest, TheDeviceClassIsDecidedOnceByWidthAndAspect) {
  // Two conditions make a tablet: a width above 1000 and a long-to-short ratio below a limit that
  // lies between 1617 / 1001 = 1.6154 and 1619 / 1001 = 1.6174. A 1000 x 1400 screen has a ratio
  // of only 1.4 and is still a phone because of its width.
  const std::tuple<int, int, DeviceType> cases[] = {
      {1080, 1920, DeviceType::Phone},   // 1.78
      {1200, 1920, DeviceType::Tablet},  // 1.6
      {1000, 1400, DeviceType::Phone},   // not wider than 1000
      {1920, 1200, DeviceType::Tablet},  // landscape, 1.6
      {1600, 2560, DeviceType::Tablet}, {1080, 2340, DeviceType::Phone},
      {1001, 1617, DeviceType::Tablet},  // 1.6154, just below the limit
      {1001, 1619, DeviceType::Phone},   // 1.6174, just above it
  };
  for (const auto& [w, h, type] : cases) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // The class is kept once it has been decided, so it is cleared before another size is tried.
    ResetClassWide();
    Start(Screen(w, h));
    EXPECT_EQ(QmSettingAppInfomation::GetdeviceType(), type);
  }
  Start(Screen(1200, 1920));
  // With the class cleared after the start, the next call is the one that decides it, from 1200 x
  // 1920.
  ResetClassWide();
  ASSERT_EQ(QmSettingAppInfomation::GetdeviceType(), DeviceType::Tablet);
  // 1920 x 1080 has a ratio of 1.78 and would be a phone if it were judged now, so the answer
  // Tablet below can only be the kept one.
  E().device().screenWidth = 1920;  // turned, or resized: the class stays
  E().device().screenHeight = 1080;
  EXPECT_EQ(QmSettingAppInfomation::GetdeviceType(), DeviceType::Tablet);
}

TEST_F(SettingAppInfoTest, AppAndStoreIdsFollowThePlatformAndTheStore) {
  QmProjectAppSettings s;
  s.appId_amazon = "app-amazon";
  s.appId_googlemarket = "app-google";
  s.appId_appstore = "app-ios";
  s.storeId_amazon = "store-amazon";
  s.storeId_googlemarket = "store-google";
  // The app id looks at the platform first: outside Android it is the App Store id whatever the
  // store is. The store id follows the store alone, so the Linux player with Amazon gives
  // "app-ios" together with "store-amazon".
  const std::tuple<RuntimePlatform, AndroidPlatform, const char*, const char*> cases[] = {
      {RuntimePlatform::Android, AndroidPlatform::Google, "app-google", "store-google"},
      {RuntimePlatform::Android, AndroidPlatform::Amazon, "app-amazon", "store-amazon"},
      {RuntimePlatform::LinuxPlayer, AndroidPlatform::Google, "app-ios", "store-google"},
      {RuntimePlatform::LinuxPlayer, AndroidPlatform::Amazon, "app-ios", "store-amazon"},
  };
  for (const auto& [platformKind, store, appId, storeId] : cases) {
    platform::DeviceProfile d;
    d.platform = platformKind;
    Start(d);
    s.AndroidPlatform = store;
    // The three getters below answer from this record, so it has to be in place before they are
    // called.
    QmSettingAppInfomation::appSettings = s;
    EXPECT_EQ(QmSettingAppInfomation::GetAppId(), appId);
    EXPECT_EQ(QmSettingAppInfomation::GetstoreId(), storeId);
    EXPECT_EQ(QmSettingAppInfomation::GetCurrentAndroidPlatform(), store);
  }
}

TEST_F(SettingAppInfoTest, ThePatcherUrlUsesTheTestBaseOnlyInTestMode) {
  struct Case {
    RuntimePlatform platformKind;
    bool testMode;
    bool switchMissing;
    int width, height;
    const char* expected;
    bool toast;
  };
  // The address is a base followed by the store or "ios" and then the device class. The base is
  // /app/version with test mode off and /version with it on. A missing switch raises an exception
  // that is logged, and the test base is used then too, but without the toast.
  const Case cases[] = {
      {RuntimePlatform::Android, false, false, 1080, 1920,
       "http://127.0.0.1:18765/app/version/qm_policedetective_google_phone", false},
      {RuntimePlatform::Android, true, false, 1200, 1920,
       "http://127.0.0.1:18765/version/qm_policedetective_google_tablet", true},
      {RuntimePlatform::Android, false, true, 1080, 1920,
       "http://127.0.0.1:18765/version/qm_policedetective_google_phone", false},
      // The desktop build always answers "test mode".
      {RuntimePlatform::LinuxPlayer, false, false, 1080, 1920,
       "http://127.0.0.1:18765/version/qm_policedetective_ios_phone", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // The widths differ between the cases, so a class kept from the case before would put the
    // wrong ending on the address.
    ResetClassWide();
    auto d = Screen(c.width, c.height);
    d.platform = c.platformKind;
    d.testMode = c.testMode;
    if (c.switchMissing) d.extra["testModeSwitch"] = "missing";
    Start(d);
    // Boot chooses the platform that answers the test mode question. Without it the address would
    // fall back to the test base in each case, as the next test shows.
    Boot();
    EXPECT_EQ(QmSettingAppInfomation::GetPatcherUrl(), c.expected);
    // The address is also held in a static member, which has to agree with what the getter
    // returns.
    EXPECT_EQ(QmSettingAppInfomation::patcherUrl, c.expected);
    EXPECT_EQ(engine::Log::Contains("QmApplication exception : "), c.switchMissing);
    // The toast is looked for after one more frame. Comparing with c.toast also fails a case in
    // which it shows although it should not.
    h->RunFrames(1);
    EXPECT_EQ(ToastShowing() == "Test mode for Android.", c.toast);
  }
}

TEST_F(SettingAppInfoTest, BeforeThePlatformIsChosenThePatcherFallsBackToTheTestBase) {
  // Boot is left out, so nothing can answer the test mode question. The failure is logged and does
  // not reach the caller.
  Start();
  EXPECT_EQ(QmSettingAppInfomation::GetPatcherUrl(),
            "http://127.0.0.1:18765/version/qm_policedetective_google_phone");
  EXPECT_TRUE(engine::Log::Contains("QmApplication exception : "));
}

TEST_F(SettingAppInfoTest, TheShippedRecordReadsCleanly) {
  Start();
  // The record is fetched before the log is searched, so errors from reading it are already among
  // the entries.
  const auto& s = QmSettingAppInfomation::Instance();
  for (auto& e : engine::Log::Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
  EXPECT_TRUE(s.RequireInternet);
  EXPECT_TRUE(s.RequireNetworkState);
  EXPECT_FALSE(s.OptionalCamera);
  EXPECT_FALSE(s.AppURLScheme.empty());
  EXPECT_EQ(s.AndroidPlatform, AndroidPlatform::Google);
  // The log address has no slash at its end while the push address has one, which matters to code
  // that appends a path to either.
  EXPECT_EQ(QmSettingAppInfomation::GetLogServerUrl(), "http://127.0.0.1:18765");
  EXPECT_EQ(QmSettingAppInfomation::GetPushServerUrl(), "http://127.0.0.1:18765/");
  // Only the host is returned, without the port that GetReachabilityAddress includes.
  EXPECT_EQ(QmSettingAppInfomation::GetReachabilityHost(), "127.0.0.1");
}

TEST_F(SettingAppInfoTest, BadRecordsAreNamedAndKeepTheDefaults) {
  QmProjectAppSettings s;
  std::vector<std::string> errors;
  // Both texts are refused as a whole, each with one error: the first is cut short, the second is
  // valid JSON but not an object.
  EXPECT_FALSE(QmProjectAppSettings::FromJsonText("{\"AppName\": ", s, errors));
  EXPECT_FALSE(QmProjectAppSettings::FromJsonText("[true]", s, errors));
  EXPECT_EQ(errors.size(), 2u);

  errors.clear();
  // A wrong field does not spoil the record. The text for a bool, the number for a string, the
  // unknown store and the unknown key give one error each and leave the defaults, while
  // MuteEventLog and appId_amazon are still taken over.
  ASSERT_TRUE(QmProjectAppSettings::FromJsonText(
      R"({"RequireInternet": "yes", "AppName": 5, "AndroidPlatform": "Huawei",
          "MuteEventLog": true, "appId_amazon": "a", "Colour": "red"})",
      s, errors));
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_TRUE(s.RequireInternet);
  EXPECT_EQ(s.AppName, "");
  EXPECT_EQ(s.AndroidPlatform, AndroidPlatform::Google);
  EXPECT_TRUE(s.MuteEventLog);
  EXPECT_EQ(s.appId_amazon, "a");
  // Each bad field has to be named in some message; the order of the messages does not matter.
  for (const char* field : {"RequireInternet", "AppName", "AndroidPlatform", "Colour"})
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find(field) != e.npos;
    })) << field;

  errors.clear();
  // The store may also be given as a number, where 1 stands for Amazon.
  ASSERT_TRUE(QmProjectAppSettings::FromJsonText(R"({"AndroidPlatform": 1})", s, errors));
  EXPECT_EQ(s.AndroidPlatform, AndroidPlatform::Amazon);

  // The same holds at the start of the app: an unreadable record is reported and the defaults are
  // used. The default patcher address still carries its {{server}} mark, which GetPatcherBase
  // replaces with the server base.
  TempTree resources;
  resources.Write("QmSettingAppInfo.json", "{ not json");
  Start({}, resources.path());
  EXPECT_EQ(QmSettingAppInfomation::Instance().patcherBaseUrl, "{{server}}/app/version");
  EXPECT_TRUE(engine::Log::Contains("The settings record QmSettingAppInfo is not JSON"));
}

TEST_F(SettingAppInfoTest, TheServerBaseCanBeMovedByFlagOrEnvironment) {
  Start();
  EXPECT_EQ(QmSettingAppInfomation::GetPatcherBase(false), "http://127.0.0.1:18765/app/version");

  ::setenv(QmSettingAppInfomation::kServerBaseVariable, "http://127.0.0.1:4100/", 1);
  // The slash at the end of the variable is dropped before the path is added, so the result has
  // one slash before "version" and not two.
  EXPECT_EQ(QmSettingAppInfomation::GetPatcherBase(true), "http://127.0.0.1:4100/version");

  std::string error;
  // The variable still holds port 4100 at this point, so getting 4200 below proves that the flag
  // wins over the environment.
  ASSERT_TRUE(platform::ApplyDeviceFlag("--server-base", "http://localhost:4200",
                                        platform::Platform::Get().device(), error));
  EXPECT_EQ(QmSettingAppInfomation::GetLogServerUrl(), "http://localhost:4200");
  // The probe asks a host of its own: moving the maker's servers does not move it.
  EXPECT_EQ(QmSettingAppInfomation::GetReachabilityAddress(), "127.0.0.1:18766");
  ::setenv(QmSettingAppInfomation::kReachabilityVariable, "localhost:4201", 1);
  EXPECT_EQ(QmSettingAppInfomation::GetReachabilityAddress(), "localhost:4201");
  platform::Platform::Get().device().extra["reachabilityHost"] = "127.0.0.2:4202";
  EXPECT_EQ(QmSettingAppInfomation::GetReachabilityHost(), "127.0.0.2");
  ::unsetenv(QmSettingAppInfomation::kReachabilityVariable);

  // The device's entry has to go first. It would win over the variable, and the bad address set
  // next would not be looked at.
  platform::Platform::Get().device().extra.erase("serverBase");
  ::setenv(QmSettingAppInfomation::kServerBaseVariable, "file:///etc", 1);
  // A base with the file scheme is not used: the default comes back, and the log names the
  // variable that was ignored.
  EXPECT_EQ(QmSettingAppInfomation::ServerBase(), "http://127.0.0.1:18765");
  EXPECT_TRUE(engine::Log::Contains("Ignoring the server base from PD_SERVER_BASE"));
}

// Analytics stay silent only on an Android build for the Amazon store.
TEST_F(SettingAppInfoTest, AnalyticsGoNowhereOnlyOnAnAmazonAndroidBuild) {
  const std::tuple<RuntimePlatform, AndroidPlatform, bool> cases[] = {
      {RuntimePlatform::Android, AndroidPlatform::Amazon, false},
      {RuntimePlatform::Android, AndroidPlatform::Google, true},
      {RuntimePlatform::LinuxPlayer, AndroidPlatform::Amazon, true},
  };
  for (const auto& [platformKind, store, reaches] : cases) {
    SCOPED_TRACE(std::string(engine::EnumNameOr(platformKind, "?")) +
                 (store == AndroidPlatform::Amazon ? " amazon" : " google"));
    platform::DeviceProfile d;
    d.platform = platformKind;
    Start(d);
    QmProjectAppSettings s;
    s.AndroidPlatform = store;
    QmSettingAppInfomation::appSettings = s;
    // Lines left by the case before would be counted again, so the file is removed first. If
    // nothing is written the file cannot be opened, the loop does not run and the count stays 0.
    std::filesystem::remove(cloud::CloudAnalytics::EventFile());
    // One event, one screen view and one user property: each call adds a line, hence the 3
    // expected below.
    QmAnalyticsManager::SendEventLog("leave_scene", QmAnalyticsManager::Params{{"scene", "x"}});
    QmAnalyticsManager::SetScreenView("GameScene_01");
    QmAnalyticsManager::SetUserProperty("language", "ko");
    size_t lines = 0;
    std::ifstream in(cloud::CloudAnalytics::EventFile());
    for (std::string line; std::getline(in, line);) lines += !line.empty();
    EXPECT_EQ(lines, reaches ? 3u : 0u);
  }
}
