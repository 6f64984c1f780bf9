/*
 * Checks push topics, push token registration, dynamic links and remote config, with the cloud
 * classes set up by each test to deliver, fail or hang. Topic rules are first tested as a plain
 * function from language, country and time zone to an ordered list. The fixture tests then run
 * whole passes, which compare the wanted topics with those saved in Prefs, subscribe and
 * unsubscribe, and save the outcome. Prefs and the cloud state outlast a restart of the run, so a
 * second pass can be checked against what the first one left. The last tests cover SDK callbacks
 * and the fetching of typed config values.
 */
#include <set>
#include <thread>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/remote/QmDynamicLinkReciver.h"
#include "framework/remote/QmPushTopicsRegister.h"
#include "framework/remote/QmRemoteConfigManager.h"
#include "platform/cloud/CloudDynamicLinks.h"
#include "platform/cloud/CloudMessaging.h"
#include "platform/cloud/CloudRemoteConfig.h"
#include "tests/support/framework/NetworkFixture.h"

using engine::Log;
using Topics = std::vector<std::string>;

// The results are compared as vectors, so the order of the topics counts as well as their names.
TEST(TopicRules, WantedTopicsFollowLanguageCountryZoneAndApp) {
  struct Case {
    const char* language;
    const char* country;
    int offset;
    Topics wanted;
  };
  // The old codes "iw" and "in" become "he" and "id". A region inside the language tag beats the
  // device country: "zh-Hant-TW" in HK gives zh-TW next to qm_country_HK, whereas "zh-Hans" has no
  // region and takes SG from the country. Zone offsets are cut to whole hours toward zero: 19800 s
  // is 5.5 h and gives 5, and -12600 s is -3.5 h and gives -3, not -4. The lower-case country "ar"
  // comes out as AR.
  const Case cases[] = {
      {"zh",
       "TW",
       8 * 3600,
       {"qm_lang_zh-Hant", "qm_lang_cjk", "qm_lang_zh-TW", "qm_lang_zh", "qm_country_TW", "qm_tz_8",
        "qm_appid_app"}},
      {"zh",
       "CN",
       8 * 3600,
       {"qm_lang_zh-Hans", "qm_lang_cjk", "qm_lang_zh-CN", "qm_lang_zh", "qm_country_CN", "qm_tz_8",
        "qm_appid_app"}},
      {"iw",
       "IL",
       2 * 3600,
       {"qm_lang_etc", "qm_lang_he", "qm_country_etc", "qm_country_IL", "qm_tz_2", "qm_appid_app"}},
      {"in", "ID", 7 * 3600, {"qm_lang_id", "qm_country_ID", "qm_tz_7", "qm_appid_app"}},
      {"en",
       "SG",
       8 * 3600,
       {"qm_lang_en-SG", "qm_lang_en", "qm_country_etc", "qm_country_SG", "qm_tz_8",
        "qm_appid_app"}},
      {"hi", "IN", 5 * 3600 + 1800, {"qm_lang_hi", "qm_country_IN", "qm_tz_5", "qm_appid_app"}},
      {"es",
       "ar",
       -(3 * 3600 + 1800),
       {"qm_lang_es-AR", "qm_lang_es", "qm_country_etc", "qm_country_AR", "qm_tz_-3",
        "qm_appid_app"}},
      {"pt-BR",
       "BR",
       -3 * 3600,
       {"qm_lang_pt-BR", "qm_lang_pt", "qm_country_BR", "qm_tz_-3", "qm_appid_app"}},
      {"zh-Hant-TW",
       "HK",
       8 * 3600,
       {"qm_lang_zh-Hant", "qm_lang_cjk", "qm_lang_zh-TW", "qm_lang_zh", "qm_country_HK", "qm_tz_8",
        "qm_appid_app"}},
      {"zh-Hans",
       "SG",
       8 * 3600,
       {"qm_lang_zh-Hans", "qm_lang_cjk", "qm_lang_zh-SG", "qm_lang_zh", "qm_country_etc",
        "qm_country_SG", "qm_tz_8", "qm_appid_app"}},
      {"ko",
       "KR",
       9 * 3600,
       {"qm_lang_cjk", "qm_lang_ko", "qm_country_KR", "qm_tz_9", "qm_appid_app"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.country);
    EXPECT_EQ(QmPushTopicsRegister::WantedTopics(c.language, c.country, c.offset, "app"), c.wanted);
  }
}

class TopicsTest : public NetworkTest {
 protected:
  void SetUp() override {
    NetworkTest::SetUp();
    // The cloud state is reached through static calls and belongs to no run, so topics or failures
    // set by an earlier test are cleared here.
    cloud::CloudMessaging::Reset();
  }
  // Restarts the run as a device in another place. The country and offset must be set before
  // StartRun for the new run to see them. 32400 s is 9 h, hence the qm_tz_9 expected by the
  // caller.
  void Device(const char* language, const char* country) {
    device.country = country;
    device.extra["utc_offset_seconds"] = "32400";
    StartRun([&](engine::EngineConfig& c) { c.device.language = language; });
  }
  // Reads the saved topics back from their Prefs layout: a count, then keys numbered from 1 with
  // at least two digits, such as qm_topic_01. Without a count the result is empty, and keys beyond
  // the count are ignored.
  Topics Stored() const {
    Topics out;
    int n = engine::Prefs::GetInt("qm_topic_count", 0);
    for (int i = 1; i <= n; ++i) {
      char key[32];
      std::snprintf(key, sizeof key, "qm_topic_%02d", i);
      out.push_back(engine::Prefs::GetString(key));
    }
    return out;
  }
};

TEST_F(TopicsTest, MovingCountryKeepsSubscriptionsAndTheStoreInLine) {
  Device("ko", "KR");
  QmPushTopicsRegister::InitUserInfoPush();
  ASSERT_TRUE(h->RunUntilReal([] { return !cloud::CloudMessaging::SubscribedTopics().empty(); }));
  // A subscription can show up before the pass has saved its result, so the store is waited for
  // separately.
  ASSERT_TRUE(h->RunUntilReal([&] { return engine::Prefs::GetInt("qm_topic_count", 0) == 5; }));
  const std::string app = "qm_appid_" + engine::Application::identifier();
  EXPECT_EQ(Stored(), (Topics{"qm_lang_cjk", "qm_lang_ko", "qm_country_KR", "qm_tz_9", app}));

  // The registration went to the push server, with the token kept out of the log.
  ASSERT_TRUE(h->RunUntilReal([&] { return !server.Received("subscribe").empty(); }));
  // Taken with at(0), which throws on an empty list instead of reading past its end.
  auto reg = server.Received("subscribe").at(0);
  EXPECT_EQ(reg["path"], "/" + QmSettingAppInfomation::GetAppId() + "/subscribe/");
  EXPECT_EQ(reg["content_type"], "application/json");
  EXPECT_FALSE(reg.contains("warnings")) << reg.dump();
  EXPECT_EQ(reg["body"]["country"], "kr");
  EXPECT_EQ(reg["body"]["status"], "active");

  // Now in Japan: KR goes, JP comes, and the store says so.
  Device("ko", "JP");
  // Clears the lines of the first pass, so that the topic messages checked below come from the
  // second one.
  Log::ClearEntries();
  QmPushTopicsRegister::InitUserInfoPush();
  ASSERT_TRUE(h->RunUntilReal([] { return Log::Contains("Subscribe topic : qm_country_JP"); }));
  ASSERT_TRUE(h->RunUntilReal([&] { return Stored().size() == 5; }));
  EXPECT_TRUE(Log::Contains("Unsubscribe topic : qm_country_KR"));
  // The newly subscribed country stands first, followed by the four topics kept from the first
  // pass in their old order.
  EXPECT_EQ(Stored(), (Topics{"qm_country_JP", "qm_lang_cjk", "qm_lang_ko", "qm_tz_9", app}));
  auto at = cloud::CloudMessaging::SubscribedTopics();
  EXPECT_EQ(at,
            (std::set<std::string>{"qm_country_JP", "qm_lang_cjk", "qm_lang_ko", "qm_tz_9", app}));
}

TEST_F(TopicsTest, RegistrationKeepsThePushTokenOutOfTheLog) {
  // Passes the token in through the event handler, so that BuildUserInfo has it to send. The log
  // is cleared after this call, which limits the check below to the registration itself.
  QmPushTopicsRegister::OnTokenReceived(nullptr, "secret-token-123");
  Log::ClearEntries();
  QmPushTopicsRegister::RegisterTokenToServer(server.baseUrl() + "/app/subscribe/",
                                              QmPushTopicsRegister::BuildUserInfo());
  ASSERT_TRUE(h->RunUntilReal([] { return Log::Contains("Complete : 200"); }));
  // The token must be in the request body. Without this check, a registration that left it out
  // would also pass the log check below.
  EXPECT_EQ(server.Received("subscribe").at(0)["body"]["devicetoken"], "secret-token-123");
  EXPECT_TRUE(Log::Contains("request url : " + server.baseUrl() + "/app/subscribe/"));
  EXPECT_FALSE(Log::Contains("secret-token-123"));
  std::vector<std::string> keys;
  // Named rather than used inline: items() refers to the object it is called on, and a temporary
  // would be gone before the loop body runs.
  const auto info = QmPushTopicsRegister::BuildUserInfo();
  for (auto& [k, v] : info.items()) keys.push_back(k);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"method", "appname", "appversion", "deviceuid", "devicetoken",
                                      "devicename", "devicemodel", "deviceversion", "language",
                                      "timezone", "country", "status"}));
}

// A failed subscribe stays wanted and unsaved, and a failed unsubscribe stays saved: both are
// tried again by the next pass.
TEST_F(TopicsTest, FailedTopicOperationsAreRetriedByTheNextPass) {
  // Plants the result of an earlier pass by hand: two saved topics that this device no longer
  // wants. One will fail to unsubscribe, the other will succeed.
  engine::Prefs::SetInt("qm_topic_count", 2);
  engine::Prefs::SetString("qm_topic_01", "qm_country_KR");
  engine::Prefs::SetString("qm_topic_02", "qm_lang_old");
  engine::Prefs::Save();
  cloud::CloudMessaging::SetTopicFailure("qm_country_KR", "server says no");
  cloud::CloudMessaging::SetTopicFailure("qm_lang_en", "quota");
  QmPushTopicsRegister::InitUserInfoPush();
  ASSERT_TRUE(h->RunUntilReal([] { return Log::Contains("Failed register topic : quota"); }));
  // The new country in the store is the sign that the pass has saved its result. The failure line
  // above can be logged before that.
  ASSERT_TRUE(h->RunUntilReal([&] {
    auto s = Stored();
    return std::find(s.begin(), s.end(), "qm_country_US") != s.end();
  }));
  Topics stored = Stored();
  EXPECT_TRUE(Log::Contains("Failed unregister topic : server says no"));
  // Three outcomes side by side: KR could not be removed and stays saved, qm_lang_old was removed
  // and is gone, and qm_lang_en could not be added and is not saved.
  EXPECT_NE(std::find(stored.begin(), stored.end(), "qm_country_KR"), stored.end());
  EXPECT_EQ(std::find(stored.begin(), stored.end(), "qm_lang_old"), stored.end());
  EXPECT_EQ(std::find(stored.begin(), stored.end(), "qm_lang_en"), stored.end());

  // Lifts both failures, so that the next pass can finish what this one could not: drop KR and add
  // qm_lang_en.
  cloud::CloudMessaging::Reset();
  ASSERT_TRUE(RunToEnd(QmPushTopicsRegister::InitSubscriptTopics()));
  stored = Stored();
  EXPECT_EQ(std::find(stored.begin(), stored.end(), "qm_country_KR"), stored.end());
  EXPECT_NE(std::find(stored.begin(), stored.end(), "qm_lang_en"), stored.end());
}

TEST_F(TopicsTest, HungTopicOperationTimesOut) {
  EXPECT_EQ(QmPushTopicsRegister::TopicTimeoutSeconds(),
            QmPushTopicsRegister::kTopicTimeoutSeconds);
  QmPushTopicsRegister::SetTopicTimeoutSeconds(0);  // refused: every wait would fail at once
  EXPECT_EQ(QmPushTopicsRegister::TopicTimeoutSeconds(),
            QmPushTopicsRegister::kTopicTimeoutSeconds);
  constexpr double kShort = 0.5;
  QmPushTopicsRegister::SetTopicTimeoutSeconds(kShort);
  cloud::CloudMessaging::SetTopicsHang(true);
  auto pass = Start(QmPushTopicsRegister::InitSubscriptTopics());
  // A few frames in, the pass must still be waiting: a hung operation may fail by its timeout, not
  // at once.
  h->RunFrames(5);
  EXPECT_TRUE(pass.IsRunning());
  engine::Log::ClearEntries();
  // The limit of 5.5 s leaves five seconds beyond the 0.5 s timeout, so a slow machine does not
  // fail the test.
  ASSERT_TRUE(h->RunUntilReal(
      [] { return Log::Contains("Failed register topic : no answer in time"); }, kShort + 5));
  // The hang is a setting of the cloud class and not of the run, so it is switched off again.
  cloud::CloudMessaging::SetTopicsHang(false);
}

// The checks follow each delivery with no frame run in between, so a handler must have stored its
// value by the time the Deliver call returns.
TEST_F(TopicsTest, SdkEventsFromOtherThreadsOnlyStoreValues) {
  int token = cloud::CloudMessaging::TokenReceived().Add(
      [](const std::string& t) { QmPushTopicsRegister::OnTokenReceived(nullptr, t); });
  int message = cloud::CloudMessaging::MessageReceived().Add(
      [](const cloud::CloudMessage& m) { QmPushTopicsRegister::OnMessageReceived(nullptr, m); });
  int link = cloud::CloudDynamicLinks::DynamicLinkReceived().Add(
      [](const cloud::DynamicLink& l) { QmDynamicLinkReciver::OnDynamicLinkRecived(nullptr, l); });

  cloud::CloudMessaging::DeliverToken("tok");
  EXPECT_EQ(QmPushTopicsRegister::DeviceToken(), "tok");
  cloud::CloudMessaging::DeliverMessage({"maker", {}});
  EXPECT_TRUE(Log::Contains("Received a new message from: maker"));

  // The escaped space must come back as %20: the link is kept as received, not decoded.
  cloud::CloudDynamicLinks::DeliverLink({"https://example.test/open?x=1&y=%20"});
  EXPECT_TRUE(QmDynamicLinkReciver::IsRecivedDynamicLink());
  EXPECT_EQ(QmDynamicLinkReciver::GetDynamicURLString(), "https://example.test/open?x=1&y=%20");
  // Lowers the flag by hand. Otherwise it would still be up from the first link, and the check
  // after the empty link would prove nothing.
  QmDynamicLinkReciver::SetRecivedDynamicLink(false);
  cloud::CloudDynamicLinks::DeliverLink({std::nullopt});
  EXPECT_TRUE(Log::Contains("Dynamic link is null"));
  EXPECT_FALSE(QmDynamicLinkReciver::IsRecivedDynamicLink());

  // The handlers are registered with static events, so they are removed to keep them from being
  // called in later tests.
  cloud::CloudMessaging::TokenReceived().Remove(token);
  cloud::CloudMessaging::MessageReceived().Remove(message);
  cloud::CloudDynamicLinks::DynamicLinkReceived().Remove(link);
}

TEST_F(TopicsTest, RemoteConfigFetchesActivatesAndReadsTypedValues) {
  // "bad" holds text that is neither a number nor a boolean, for the fallback checks below.
  cloud::CloudRemoteConfig::SetServerValues(
      nlohmann::json{{"max_cases", 12}, {"banner", "Hello"}, {"night", true}, {"bad", "x"}});
  Log::ClearEntries();
  // The SDK calls in from its own thread: the work moves to the main thread.
  std::thread([] { QmRemoteConfigManager::SetDefaultConfig(); }).join();
  // The join above ends the calling thread but not the fetch, which needs frames of the main
  // thread to proceed.
  ASSERT_TRUE(h->RunUntilReal([] { return Log::Contains("FetchAsync::IsCompleted:True"); }));
  h->RunFrames(2);
  EXPECT_TRUE(Log::Contains(
      "FetchAsync::IsCompleted:True IsCanceled:False IsFaulted:False Status:RanToCompletion"));
  EXPECT_EQ(QmRemoteConfigManager::GetIntValue("max_cases"), 12);
  EXPECT_EQ(QmRemoteConfigManager::GetStringValue("banner"), "Hello");
  EXPECT_TRUE(QmRemoteConfigManager::GetBooleanValue("night"));
  // A value that does not convert reads as 0 or false, and an unknown key reads as an empty
  // string, so callers get a default and not an error.
  EXPECT_EQ(QmRemoteConfigManager::GetIntValue("bad"), 0);
  EXPECT_FALSE(QmRemoteConfigManager::GetBooleanValue("bad"));
  EXPECT_EQ(QmRemoteConfigManager::GetStringValue("missing"), "");

  // A failed fetch must leave the values activated earlier in place, so max_cases still reads 12
  // below.
  cloud::CloudRemoteConfig::SetFetchFailure("offline");
  Log::ClearEntries();
  QmRemoteConfigManager::FetchDataAsync();
  ASSERT_TRUE(h->RunUntilReal([] { return Log::Contains("IsFaulted:True"); }));
  EXPECT_EQ(QmRemoteConfigManager::GetIntValue("max_cases"), 12);  // the active values stay
  // Clears the failure, which is static and would otherwise outlast this test.
  cloud::CloudRemoteConfig::SetFetchFailure(std::nullopt);
}
