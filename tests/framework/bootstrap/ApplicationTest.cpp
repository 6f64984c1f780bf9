/*
 * Boots the application root on simulated devices and checks which platform application it picks
 * and how that one answers about links, storage, test mode and permissions. A test fills a device
 * profile, hands it to Start and then calls Boot, after which the root's application() is ready.
 * Some tests change the live device afterwards to see which answers are read again. Settings
 * written in the first-open test survive a second start because both starts use the same data
 * folder.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/bootstrap/QmEditorApplication.h"
#include "platform/Platform.h"
#include "platform/SimulatedRuntimePermissions.h"
#include "tests/support/framework/FrameworkFixture.h"

using engine::Prefs;

class ApplicationTest : public FrameworkTest {};

TEST_F(ApplicationTest, TheLoadHookMakesTheRootAndItsFirstFrameChoosesAndroid) {
  // No platform is set here, and the Android application is the expected choice. The desktop test
  // has to name LinuxPlayer to get the other one.
  platform::DeviceProfile d;
  d.deepLink = "qmpolicedetective://open?event=7";
  d.hasNavigationBar = true;
  d.navigationBarHeight = 126;
  Start(d);
  Boot();
  EXPECT_TRUE(engine::Log::Contains("QmApplication is init."));
  EXPECT_TRUE(engine::Log::Contains("[Debug] application init"));
  auto* root = QmApplication::Instance();
  EXPECT_EQ(root->gameObject()->scene(), E().persistentScene());
  auto* android = dynamic_cast<QmAndroidApplication*>(root->application());
  ASSERT_NE(android, nullptr);
  EXPECT_EQ(android, QmAndroidApplication::Instance());
  EXPECT_EQ(android->GetDeeplinkURL(), "qmpolicedetective://open?event=7");
  EXPECT_EQ(android->GetNaviHeight(), 126);
  EXPECT_EQ(android->GetDataPath(), engine::Application::persistentDataPath() + "/DLC/gals/");
}

TEST_F(ApplicationTest, TheNavigationBarHeightNeedsBothPlatformResources) {
  // Each row holds whether the bar is visible, its height, a resource to take away and the
  // expected height. Only the first row meets all conditions and gives 96; a hidden bar or the
  // loss of either resource gives 0.
  const std::tuple<bool, int, const char*, int> cases[] = {
      {true, 96, "", 96},
      {false, 96, "", 0},
      {true, 96, "navigation_bar_height", 0},
      {true, 96, "config_showNavigationBar", 0},
  };
  for (const auto& [visible, height, missing, expected] : cases) {
    SCOPED_TRACE(missing);
    platform::DeviceProfile d;
    d.hasNavigationBar = visible;
    d.navigationBarHeight = height;
    // An empty name means that nothing is missing, so the entry is not set at all.
    if (*missing) d.extra["missingResources"] = missing;
    Start(d);
    Boot();
    EXPECT_EQ(QmAndroidApplication::Instance()->GetNaviHeight(), expected);
  }
}

TEST_F(ApplicationTest, BackToTheFrontTheNewLinkReplacesTheOld) {
  platform::DeviceProfile d;
  d.deepLink = "qmpolicedetective://open?event=1";
  Start(d);
  Boot();
  // Changes the running device, not the profile, which Start has already taken in. Going to the
  // background must leave the old link in place; only the return reads the new one.
  platform::Platform::Get().device().deepLink = "qmpolicedetective://open?event=2";
  E().SendPause(true);
  EXPECT_EQ(QmAndroidApplication::deepLinkURL, "qmpolicedetective://open?event=1");
  E().SendPause(false);
  EXPECT_EQ(QmAndroidApplication::deepLinkURL, "qmpolicedetective://open?event=2");
}

TEST_F(ApplicationTest, TheDesktopBuildGivesFixedAnswers) {
  platform::DeviceProfile d;
  d.platform = engine::RuntimePlatform::LinuxPlayer;
  // A link and zero free bytes are set on purpose: the empty link and the positive storage answer
  // below show that the desktop application consults neither.
  d.deepLink = "qmpolicedetective://open?event=1";
  d.freeBytes = 0;
  Start(d);
  Boot();
  auto* app = QmApplication::Instance()->application();
  ASSERT_NE(dynamic_cast<QmEditorApplication*>(app), nullptr);
  EXPECT_EQ(app->GetDeeplinkURL(), "");
  EXPECT_EQ(app->GetDataPath(), "");
  EXPECT_TRUE(app->IsTestMode());
  EXPECT_TRUE(app->IsPermission(QmPermissionDefine::Camera));
  EXPECT_TRUE(app->CheckAvailableStorageSpace(1u << 30));
  bool called = false;
  app->PermissionCheck(QmPermissionDefine::Camera, [&](bool) { called = true; });
  // On the desktop the callback is not run at all, although IsPermission says yes. Code that waits
  // for it would wait forever there.
  EXPECT_FALSE(called);
  EXPECT_EQ(E().FindObjectOfType<QmAndroidApplication>(), nullptr);
}

TEST_F(ApplicationTest, TheFirstOpenIsRecordedOncePerInstall) {
  // Both starts get this folder, which makes the second one a restart of the same install and not
  // a new one.
  TempTree data;
  Start({}, "", data.path());
  Boot();
  EXPECT_EQ(Prefs::GetInt(QmApplication::kFirstOpenKey), 1);
  const std::string first = Prefs::GetString(QmApplication::kFirstOpenTimeKey);
  // Fourteen digits beginning with 20, the same shape as the 20200101000000 written below.
  EXPECT_TRUE(std::regex_match(first, std::regex("20[0-9]{12}"))) << first;
  EXPECT_TRUE(engine::Log::Contains("usage log \"start_app\""));
  EXPECT_TRUE(engine::Log::Contains("usage log \"ubid\""));
  // Marked as if long ago, so a rewrite on the next start would show.
  Prefs::SetString(QmApplication::kFirstOpenTimeKey, "20200101000000");
  // Writes the changed time out before the next start reads the settings again.
  Prefs::Save();

  Start({}, "", data.path());
  Boot();
  EXPECT_EQ(Prefs::GetInt(QmApplication::kFirstOpenKey), 1);
  EXPECT_EQ(Prefs::GetString(QmApplication::kFirstOpenTimeKey), "20200101000000");
  EXPECT_TRUE(engine::Log::Contains("usage log \"start_app\""));
  // Holds only if the log of the first run is gone by now, as that run did log this entry.
  EXPECT_FALSE(engine::Log::Contains("usage log \"ubid\""));
}

TEST_F(ApplicationTest, StorageIsEnoughOnlyAboveTwiceTheRequest) {
  constexpr uint64_t MB = 1024 * 1024;
  // Free space must be strictly more than twice the request: 100 MB is too little for 50 MB, one
  // byte more is enough, and 0 does not satisfy a request for 0. The last row guards against
  // overflow: the request is 2 to the power 63, whose double wraps to 0 in 64 bits, and 100 MB
  // would then seem plenty.
  const std::tuple<long long, uint64_t, bool> cases[] = {
      {100 * MB, 50 * MB, false},
      {101 * MB, 50 * MB, true},
      {100 * MB + 1, 50 * MB, true},
      {0, 0, false},
      {1, 0, true},
      {100 * MB, UINT64_MAX, false},
      {100 * MB, UINT64_MAX / 2 + 1, false},
  };
  platform::DeviceProfile d;
  Start(d);
  Boot();
  auto* app = QmApplication::Instance()->application();
  for (const auto& [free, request, enough] : cases) {
    platform::Platform::Get().device().freeBytes = free;
    EXPECT_EQ(app->CheckAvailableStorageSpace(request), enough) << free << " / " << request;
  }
  platform::Platform::Get().device().freeBytes = -1;  // the data folder's own file system
  EXPECT_TRUE(app->CheckAvailableStorageSpace(1));
}

TEST_F(ApplicationTest, TestModeIsAnsweredWithAToastEachTime) {
  platform::DeviceProfile d;
  d.testMode = true;
  Start(d);
  Boot();
  auto* app = QmApplication::Instance()->application();
  EXPECT_TRUE(app->IsTestModeNonMessage());
  // Toasts appear as frames run, so one must pass before their absence or presence means anything.
  h->RunFrames(1);
  EXPECT_EQ(ToastShowing(), "");
  EXPECT_TRUE(app->IsTestMode());
  EXPECT_TRUE(app->IsTestMode());
  h->RunFrames(1);
  EXPECT_EQ(ToastShowing(), "Test mode for Android.");
  // Two questions made two toasts: one is showing and the other waits its turn.
  EXPECT_EQ(platform->toastOverlay()->waiting(), 1u);
}

TEST_F(ApplicationTest, PermissionChecksAskOnlyWhatIsNotGranted) {
  platform::DeviceProfile d;
  // Fixed because the dialog texts below are compared in English.
  d.language = "en";
  d.permissions["android.permission.RECORD_AUDIO"] = "granted";
  Start(d);
  Boot();
  auto* app = QmApplication::Instance()->application();
  std::vector<bool> results;
  auto record = [&](bool g) { results.push_back(g); };

  app->PermissionCheck(QmPermissionDefine::Mic, record);
  // The answer arrives inside the call when the permission is already granted.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(TopDialog(), nullptr);

  // The camera first explains itself, then the system asks.
  app->PermissionCheck(QmPermissionDefine::Camera, record);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_EQ(TopDialog()->title, "Message");
  EXPECT_EQ(TopDialog()->message,
            "Camera access is turned off.\nPlease allow camera access in Settings.");
  EXPECT_EQ(TopButtons(), std::vector<std::string>{"OK"});
  // Two dialogs in a row: OK closes the explanation, and only then is there a system question to
  // allow.
  ASSERT_TRUE(platform->PressDialogButton("OK"));
  ASSERT_TRUE(platform->PressDialogButton(platform::SimulatedRuntimePermissions::kAllow));
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  EXPECT_TRUE(app->IsPermission(QmPermissionDefine::Camera));

  // Storage has no explanation: the system asks at once.
  app->PermissionCheck(QmPermissionDefine::StorageWrite, record);
  ASSERT_TRUE(platform->PressDialogButton(platform::SimulatedRuntimePermissions::kDeny));
  EXPECT_EQ(results.back(), false);
  EXPECT_FALSE(app->IsPermission(QmPermissionDefine::StorageWrite));

  app->PermissionCheck(QmPermissionDefine::Notification, record);
  // Still the three answers from microphone, camera and storage: the notification check neither
  // asks nor calls back on this device.
  EXPECT_EQ(results.size(), 3u);
  EXPECT_FALSE(app->IsPermission(QmPermissionDefine::Notification));
  EXPECT_EQ(TopDialog(), nullptr);
}
