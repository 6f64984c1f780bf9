/*
 * Follows the consent question for push messages from the start of the game to its results: the
 * stored answer, the toast and the two scheduled reminders. A device profile fixes country,
 * language, platform and clock, then the dialog component is added and the tests press its buttons
 * by their labels. Starts within one test share a data directory, so a second start acts as the
 * next launch of the same install, with the earlier answer and reminders still there. Where asking
 * is not needed, the reminders are set up without any answer being stored.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/push/PushAgreeDialog.h"
#include "framework/push/QmAndroidPushNotification.h"
#include "platform/SimulatedLocalNotifications.h"
#include "tests/support/framework/FrameworkFixture.h"

using engine::Prefs;
using L = engine::SystemLanguage;

namespace {

// A player's device, its clock on a Tuesday at 22:00 unless told otherwise.
class PushAgreeTest : public FrameworkTest {
 protected:
  // May be called again within a test to start the game anew on the same data. The dialog
  // component gets three frames before the test looks for its question.
  void Open(const std::string& country, const std::string& language, L systemLanguage,
            const std::string& clock = "20261222220000",
            engine::RuntimePlatform os = engine::RuntimePlatform::Android) {
    platform::DeviceProfile d = Device(country, language, systemLanguage);
    d.platform = os;
    d.extra["local_time"] = clock;
    Start(d, "", data.path(), true);
    E().CreateObject("PushAgree", nullptr)->AddComponent<PushAgreeDialog>();
    h->RunFrames(3);
  }
  std::vector<platform::LocalNotification> Scheduled() {
    return platform->notifications().Scheduled();
  }
  std::string Text(const std::string& key) { return platform->localization().Text(key); }

  // Googletest builds a new fixture for each test, so this directory outlives every Open of one
  // test but is not carried into the next test.
  TempTree data;
};

TEST_F(PushAgreeTest, AKoreanPlayerIsAskedOnceAndTheRemindersComeEitherWay) {
  Open("KR", "ko", L::Korean);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_EQ(TopDialog()->title, "마케팅 정보 수신 동의");
  EXPECT_EQ(TopDialog()->message,
            "서비스와 관련된 할인 이벤트 안내,\n고객 혜택 정보를 받으시겠습니까?");
  EXPECT_EQ(TopButtons(), (std::vector<std::string>{"동의함", "동의안함"}));
  EXPECT_TRUE(Scheduled().empty()) << "nothing is scheduled before the answer";
  EXPECT_FALSE(Prefs::HasKey(PushAgreeDialog::PushAgreeKey));

  ASSERT_TRUE(platform->PressDialogButton("동의안함"));
  h->RunFrames(1);
  // The default of -1 tells a missing key from a stored refusal, which is 0.
  EXPECT_EQ(Prefs::GetInt(PushAgreeDialog::PushAgreeKey, -1), 0);
  EXPECT_EQ(ToastShowing(),
            "2026.12.22 꼬마 탐정"
            "\n의 광고성 정보 알림 수신을 거부하셨습니다."
            "\n(알림 수신은 설정 > 알림에서 변경 가능합니다.)");
  // From a Tuesday at 22:00: Thursday and Sunday at nine.
  auto s = Scheduled();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].id, 1);
  // The day is counted from the start and the hour is then set to nine: 22 + 2 gives the 24th, and
  // 22 + 5 gives the 27th for the second reminder.
  EXPECT_EQ(s[0].fire, "20261224090000");
  EXPECT_EQ(s[0].text, Text("local_noti_day2"));
  EXPECT_EQ(s[1].id, 2);
  EXPECT_EQ(s[1].fire, "20261227090000");
  EXPECT_EQ(s[1].text, Text("local_noti_day5"));
  EXPECT_FALSE(s[1].text.empty());
  EXPECT_EQ(s[0].title, Text("game_title")) << "the name the player knows";
  EXPECT_EQ(s[0].channel, QmAndroidPushNotification::kSendChannel);
  EXPECT_EQ(platform->notifications().Scheduled().size(), 2u);
  auto traced = Traced("notification");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[1]["id"], 2);
  EXPECT_EQ(traced[1]["fire"], "20261227090000");
  EXPECT_EQ(traced[1]["text"], Text("local_noti_day5"));

  // The next start, a day later: no question, the same two reminders moved on, not added.
  Open("KR", "ko", L::Korean, "20261223080000");
  EXPECT_EQ(TopDialog(), nullptr);
  s = Scheduled();
  ASSERT_EQ(s.size(), 2u);
  // Days are counted from the latest start, so 23 + 2 and 23 + 5 give the 25th and the 28th. That
  // this start is at 08:00, before nine, changes nothing.
  EXPECT_EQ(s[0].fire, "20261225090000");
  EXPECT_EQ(s[1].fire, "20261228090000");
}

TEST_F(PushAgreeTest, AgreeingIsStoredAndToldInTheToast) {
  Open("KR", "ko", L::Korean);
  // The back key neither answers nor closes the question.
  h->PressBack();
  h->RunFrames(1);
  ASSERT_NE(TopDialog(), nullptr);
  EXPECT_FALSE(Prefs::HasKey(PushAgreeDialog::PushAgreeKey));
  ASSERT_TRUE(platform->PressDialogButton("동의함"));
  h->RunFrames(1);
  EXPECT_EQ(Prefs::GetInt(PushAgreeDialog::PushAgreeKey, -1), 1);
  // Only the sentence that differs from a refusal is matched here; the refusal test compares the
  // whole toast.
  EXPECT_NE(ToastShowing().find("\n의 광고성 정보 알림 수신을 동의하셨습니다.\n"),
            std::string::npos);
  EXPECT_EQ(Scheduled().size(), 2u);
}

TEST_F(PushAgreeTest, OutsideKoreaNobodyIsAskedAndRemindersAreOn) {
  Open("US", "en", L::English, "20261222220000", engine::RuntimePlatform::LinuxEditor);
  EXPECT_EQ(TopDialog(), nullptr);
  EXPECT_FALSE(Prefs::HasKey(PushAgreeDialog::PushAgreeKey));
  // The desktop build only writes its log lines, in order.
  const std::string lines[] = {"[Debug] request notification", "[Push] init",
                               "[Push]1 date :2026-12-24 09:00:00 / " + Text("local_noti_day2"),
                               "[Push]2 date :2026-12-27 09:00:00 / " + Text("local_noti_day5")};
  // Collects just the four expected lines in the order they were logged. Other lines may stand
  // between them, but a swapped, repeated or absent one makes the comparison fail.
  std::vector<std::string> seen;
  for (const auto& e : engine::Log::Entries())
    for (const auto& l : lines)
      if (e.text == l) seen.push_back(l);
  EXPECT_EQ(seen, std::vector<std::string>(std::begin(lines), std::end(lines)));
  EXPECT_TRUE(Scheduled().empty());
}

TEST_F(PushAgreeTest, DeviceClocksFarAwayNeitherCrashNorLoseTheAnswer) {
  Open("US", "en", L::English, "00010101000000");
  auto s = Scheduled();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].fire, "00010103090000");

  // Three days before the end of the calendar: the first reminder fits, the second cannot.
  Open("KR", "ko", L::Korean, "99991228120000");
  ASSERT_TRUE(platform->PressDialogButton("동의함"));
  h->RunFrames(1);
  EXPECT_EQ(Prefs::GetInt(PushAgreeDialog::PushAgreeKey, -1), 1);
  // 28 December 9999 plus 5 days lies past the last year, so registering the second reminder
  // fails. The failure is logged and must not undo the answer.
  EXPECT_TRUE(engine::Log::Contains("[Exception] Faild register local notification"));
  s = Scheduled();
  ASSERT_EQ(s.size(), 2u);
  // The first start left reminders for 3 and 6 January of year 1 in the shared directory. The one
  // that fits replaces its predecessor, 28 + 2 = 30.
  EXPECT_EQ(s[0].fire, "99991230090000");
  EXPECT_EQ(s[1].fire, "00010106090000") << "the second is still the earlier start's";
}

TEST_F(PushAgreeTest, ADamagedNotificationFileIsLoggedAndReplaced) {
  // The JSON is cut off in the middle of a key. The stream is a temporary, so the file is written
  // and closed at the end of this statement, before the game starts and reads it.
  std::ofstream(std::filesystem::path(data.path()) /
                platform::SimulatedLocalNotifications::kFileName)
      << "{\"notifications\": [ {\"id\": 1, \"fi";
  Open("US", "en", L::English);
  EXPECT_TRUE(engine::Log::Contains("[Push] scheduled notifications unreadable"));
  EXPECT_EQ(Scheduled().size(), 2u);
}

TEST_F(PushAgreeTest, WithoutAManagerInitOnePushOnlyLogs) {
  Open("US", "en", L::English);
  auto* dialog = E().CreateObject("Bare", nullptr)->AddComponent<PushAgreeDialog>();
  // The manager is dropped and InitOnePush called with no frame in between, so the call itself
  // meets the null pointer and has to log it instead of using it.
  dialog->m_pushManager.reset();
  dialog->InitOnePush(true);
  EXPECT_TRUE(engine::Log::Contains("[NullException] push manager is null"));
}

}  // namespace
