/*
 * Checks the simulated Android services the game talks to: locale, storage, packages, resources,
 * permissions, the test mode switch and texts. Each test describes a device in a profile, hands it
 * to Start and then asks through the platform's interfaces. Some tests edit the running platform's
 * profile between two calls, which shows that the services read it when asked. Effects that have
 * no return value are seen in the trace, the list of started apps, the dialog overlay and the
 * focus events.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Log.h"
#include "platform/DialogOverlay.h"
#include "platform/Platform.h"
#include "platform/SimulatedAndroid.h"
#include "platform/SimulatedRuntimePermissions.h"
#include "tests/support/platform/PlatformFixture.h"

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class SimulatedAndroidTest : public PlatformTest {};

TEST_F(SimulatedAndroidTest, AnswersFromTheProfileAsItIsNow) {
  platform::DeviceProfile d;
  d.country = "KR";
  d.language = "ko";
  d.osRelease = "14";
  d.deepLink = "qmpolicedetective://open?event=1";
  d.freeBytes = 123456789;
  Start(d);
  EXPECT_EQ(platform->locale().GetCountry(), "KR");
  EXPECT_EQ(platform->locale().GetLanguage(), "ko");
  EXPECT_EQ(platform->build().Release(), "14");
  EXPECT_EQ(platform->storage().DataDirectoryFreeBytes(), 123456789u);
  EXPECT_EQ(platform->activity().GetIntent().dataString, "qmpolicedetective://open?event=1");
  // The package name comes from the engine's configuration, not from the device profile.
  EXPECT_EQ(platform->activity().GetApplicationContext().packageName, E().config().identifier);

  // The edit goes to the running platform's profile, not to the local d, and takes effect without
  // another Start.
  platform::Platform::Get().device().deepLink = "qmpolicedetective://open?event=2";
  EXPECT_EQ(platform->activity().GetIntent().dataString, "qmpolicedetective://open?event=2");
  // A negative figure means none is fixed. The real amount varies by machine, so only a value
  // above zero can be expected.
  platform::Platform::Get().device().freeBytes = -1;  // the data folder's file system answers
  EXPECT_GT(platform->storage().DataDirectoryFreeBytes(), 0u);
}

TEST_F(SimulatedAndroidTest, ThePackageManagerKnowsTheBrowserTheStoreAndTheListedApps) {
  platform::DeviceProfile d;
  d.installedSchemes = {"KakaoTalk://"};
  Start(d);
  auto& pm = platform->packages();
  // Only the scheme counts, in any letter case, and the rest of the address is ignored. Web and
  // market addresses find one handler although the profile does not list them; a missing or empty
  // scheme finds none.
  const std::pair<const char*, size_t> cases[] = {
      {"kakaotalk://open", 1},      {"KAKAOTALK:x", 1}, {"line://msg", 0}, {"https://x.org", 1},
      {"market://details?id=a", 1}, {"noscheme", 0},    {"", 0},           {":x", 0}};
  for (const auto& [uri, n] : cases) EXPECT_EQ(pm.QueryViewActivities(uri), n) << uri;

  pm.StartViewActivity("kakaotalk://open");
  EXPECT_EQ(platform->simulatedAndroid()->startedApps(),
            std::vector<std::string>{"kakaotalk://open"});
  EXPECT_THROW(pm.StartViewActivity("line://msg"), platform::ActivityNotFound);
  pm.StartViewActivity("https://example.org/");
  // Two starts succeeded, one of them the browser's; the refused one must leave no trace entry.
  EXPECT_EQ(Traced("open_url").size(), 2u);
}

TEST_F(SimulatedAndroidTest, PlatformResourcesAreFoundByName) {
  struct Case {
    bool visible;
    int height;
    // Names the resources to hide, separated by commas; an empty text hides none.
    const char* missing;
    bool showFound;
    bool heightFound;
  };
  // In the second row nothing is hidden by name, yet the height resource is absent because the
  // height is 0. The visibility resource is still found there and reads false.
  const Case cases[] = {
      {true, 126, "", true, true},
      {false, 0, "", true, false},
      {true, 126, "navigation_bar_height", true, false},
      {true, 126, "config_showNavigationBar,navigation_bar_height", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    platform::DeviceProfile d;
    d.hasNavigationBar = c.visible;
    d.navigationBarHeight = c.height;
    if (*c.missing) d.extra["missingResources"] = c.missing;
    Start(d);
    // Fetched again for each row, after Start has set up the platform for that row's profile.
    auto& res = platform->androidResources();
    int show = res.GetIdentifier("config_showNavigationBar", "bool", "android");
    int height = res.GetIdentifier("navigation_bar_height", "dimen", "android");
    EXPECT_EQ(show != 0, c.showFound);
    EXPECT_EQ(height != 0, c.heightFound);
    // An identifier of 0 means not found. Only found ones may be read, as reading an unknown
    // identifier throws.
    if (show) {
      EXPECT_EQ(res.GetBoolean(show), c.visible);
    }
    if (height) {
      EXPECT_EQ(res.GetDimensionPixelSize(height), c.height);
    }
    EXPECT_EQ(res.GetIdentifier("navigation_bar_height", "dimen", "com.other"), 0);
    EXPECT_THROW(res.GetBoolean(12345), std::out_of_range);
  }
}

TEST_F(SimulatedAndroidTest, TheTestModeSwitchAnswersOrIsMissing) {
  platform::DeviceProfile d;
  d.testMode = true;
  Start(d);
  auto ctx = platform->activity().GetApplicationContext();
  EXPECT_TRUE(platform->testModeSwitch().IsTestMode(ctx));
  // A missing switch throws and does not answer false, so a caller has to handle both outcomes.
  platform::Platform::Get().device().extra["testModeSwitch"] = "missing";
  EXPECT_THROW(platform->testModeSwitch().IsTestMode(ctx), std::runtime_error);
}

namespace {
// Keeps the focus events in order, so the test can tell that focus is lost when the dialog opens
// and comes back when it closes.
struct FocusRecorder : engine::Component {
  std::vector<bool> focus;
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
};
}  // namespace

TEST_F(SimulatedAndroidTest, APermissionRequestAsksTheUserAndRemembersTheAnswer) {
  platform::DeviceProfile d;
  d.permissions["android.permission.RECORD_AUDIO"] = "granted";
  Start(d);
  auto* rec = engine::GameObject::Create("Recorder")->AddComponent<FocusRecorder>();
  auto& perms = platform->permissions();
  using S = platform::RuntimePermissionState;
  EXPECT_EQ(perms.Check("android.permission.RECORD_AUDIO"), S::Granted);
  // A permission the profile does not mention counts as not yet asked.
  EXPECT_EQ(perms.Check("android.permission.CAMERA"), S::ShouldAsk);

  std::vector<bool> answers;
  perms.Request("android.permission.RECORD_AUDIO", [&](bool g) { answers.push_back(g); });
  EXPECT_EQ(answers, std::vector<bool>{true});  // already granted: nothing asked
  EXPECT_EQ(platform->dialogOverlay()->top(), nullptr);

  perms.Request("android.permission.CAMERA", [&](bool g) { answers.push_back(g); });
  ASSERT_NE(platform->dialogOverlay()->top(), nullptr);
  EXPECT_EQ(rec->focus, std::vector<bool>{false});
  EXPECT_TRUE(platform->PressDialogButton(platform::SimulatedRuntimePermissions::kDeny));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(perms.Check("android.permission.CAMERA"), S::Denied);
  EXPECT_EQ(rec->focus, (std::vector<bool>{false, true}));

  // A denial is not final: asking again brings the dialog back, and allowing it overwrites the
  // stored answer in the running profile.
  perms.Request("android.permission.CAMERA", [&](bool g) { answers.push_back(g); });
  EXPECT_TRUE(platform->PressDialogButton(platform::SimulatedRuntimePermissions::kAllow));
  EXPECT_EQ(answers.back(), true);
  EXPECT_EQ(platform::Platform::Get().device().permissions.at("android.permission.CAMERA"),
            "granted");
}

TEST_F(SimulatedAndroidTest, TextsComeInTheDeviceLanguageWithEnglishAsFallback) {
  platform::DeviceProfile d;
  d.language = "ko";
  Start(d);
  auto& t = platform->localization();
  EXPECT_EQ(t.CurrentLanguage(), "ko");
  EXPECT_EQ(t.Text("alert_button_ok"), "확인");
  // A refused language leaves the current one in force.
  EXPECT_FALSE(t.SetCurrentLanguage("fr"));
  EXPECT_EQ(t.CurrentLanguage(), "ko");
  EXPECT_TRUE(t.SetCurrentLanguage("ja"));
  EXPECT_EQ(t.Text("alert_button_cancel"), "キャンセル");
  // An unknown term gives an empty text and a log line, with no exception.
  EXPECT_EQ(t.Text("no_such_term"), "");
  EXPECT_TRUE(engine::Log::Contains("No text for the term 'no_such_term'"));

  platform::DeviceProfile fr;  // a language the table lacks
  fr.language = "fr";
  // The second Start picks the language afresh, so the ja chosen above does not carry over and the
  // missing fr falls back to en.
  Start(fr);
  EXPECT_EQ(platform->localization().CurrentLanguage(), "en");
  EXPECT_EQ(platform->localization().Text("alert_button_ok"), "OK");
}
