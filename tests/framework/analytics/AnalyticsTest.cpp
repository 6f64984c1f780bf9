/*
 * Exercises the analytics manager against the cloud layer, whose sent events are read back as JSON
 * lines from a file, and the type sorting that decides how a parameter is written. Startup is
 * tested with dependencies available and unavailable. That check runs on another thread, so the
 * tests join it before they look at the app pointer or the collection flag. Both of those are
 * class-wide and are reset by hand before use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "framework/analytics/DataTypeUtils.h"
#include "framework/analytics/QmAnalyticsManager.h"
#include "framework/remote/QmDynamicLinkReciver.h"
#include "framework/remote/QmPushTopicsRegister.h"
#include "platform/Platform.h"
#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudDynamicLinks.h"
#include "platform/cloud/CloudMessaging.h"

namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The app pointer outlives a test. Left set, it would let the startup test pass without the
    // check having done anything.
    QmAnalyticsManager::cloudApp.store(nullptr);
    cloud::CloudAnalytics::SetAnalyticsCollectionEnabled(false);
  }
  // Runs before the harness member is destroyed, so a dependency check still in progress cannot
  // outlast the engine it was started under.
  void TearDown() override { cloud::CloudAnalytics::JoinDependencyCheck(); }
  // Parameters keep the order they were sent in.
  std::vector<nlohmann::ordered_json> Lines() {
    // Reads the file afresh on each call. If it does not exist or cannot be opened, the loop ends
    // at once and the list is empty, which the overflow test relies on to mean that nothing was
    // sent.
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(cloud::CloudAnalytics::EventFile());
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
  engine::testing::Harness h;
};

TEST_F(AnalyticsTest, AnEventWithoutParametersIsLoggedBare) {
  QmAnalyticsManager::SendEventLog("tap_start");
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["name"], "tap_start");
  EXPECT_TRUE(lines[0]["params"].empty());
}

TEST_F(AnalyticsTest, ParametersAreTypedByTheirValuesInMapOrder) {
  // The keys are not in alphabetical order, so a sorted map anywhere on the way would show. The
  // shifted value, 1099511627776, needs more than 32 bits and would come back changed if it were
  // narrowed.
  QmAnalyticsManager::SendEventLog("mixed", QmAnalyticsManager::Params{{"zeta", int32_t{3}},
                                                                       {"alpha", 1.5f},
                                                                       {"mid", std::string("abc")},
                                                                       {"flag", true},
                                                                       {"big", uint64_t{1} << 40},
                                                                       {"half", 0.25}});
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  const auto& p = lines[0]["params"];
  std::vector<std::string> order;
  for (auto it = p.begin(); it != p.end(); ++it) order.push_back(it.key());
  EXPECT_EQ(order, (std::vector<std::string>{"zeta", "alpha", "mid", "flag", "big", "half"}));
  EXPECT_TRUE(p["zeta"].is_number_integer());
  EXPECT_EQ(p["zeta"], 3);
  EXPECT_TRUE(p["alpha"].is_number_float());
  // 1.5 has an exact binary form, so widening the float to double loses nothing.
  EXPECT_DOUBLE_EQ(p["alpha"].get<double>(), 1.5);
  EXPECT_EQ(p["mid"], "abc");
  EXPECT_EQ(p["flag"], "True");  // neither numeric nor precise: its text
  EXPECT_EQ(p["big"], int64_t{1} << 40);
  EXPECT_TRUE(p["half"].is_number_float());
  EXPECT_TRUE(engine::Log::Contains("mixed / zeta / 3"));
  EXPECT_TRUE(engine::Log::Contains("mixed / alpha / 1.5"));
}

TEST_F(AnalyticsTest, AnUnsignedValueBeyondTheSignedRangeReachesTheCaller) {
  // The largest unsigned 64-bit value is about twice the largest signed one, so it cannot be
  // written as a signed integer. The exception leaves SendEventLog before a line is written, and
  // no partial event remains.
  EXPECT_THROW(
      QmAnalyticsManager::SendEventLog(
          "too_big", QmAnalyticsManager::Params{{"n", std::numeric_limits<uint64_t>::max()}}),
      std::overflow_error);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(AnalyticsTest, ScreensAndUserPropertiesGoToTheService) {
  QmAnalyticsManager::SetScreenView("GameScene_01");
  QmAnalyticsManager::SetUserProperty("language", "ko");
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["kind"], "screen");
  EXPECT_EQ(lines[0]["screen"], "GameScene_01");
  // With only a screen name given, the class key is left out rather than written empty.
  EXPECT_FALSE(lines[0].contains("class"));
  EXPECT_EQ(lines[1]["property"], "language");
  EXPECT_EQ(lines[1]["value"], "ko");
}

TEST_F(AnalyticsTest, AvailableDependenciesBringTheAppUpOnTheSdksThread) {
  QmAnalyticsManager::InitRuntime();
  // InitRuntime can return before the check has finished. Without the join, the next lines would
  // race with the other thread.
  cloud::CloudAnalytics::JoinDependencyCheck();
  EXPECT_NE(QmAnalyticsManager::cloudApp.load(), nullptr);
  EXPECT_TRUE(cloud::CloudAnalytics::analyticsCollectionEnabled());
  EXPECT_TRUE(engine::Log::Contains("[Debug] QmAnalyticsManager InitRuntime"));

  // The messaging and link handlers listen from now on, and remote values are fetched.
  QmAnalyticsManager::InitRuntime();  // a second start in one process hears each event once
  cloud::CloudAnalytics::JoinDependencyCheck();
  // Drops what the two starts logged, so the count below covers this one delivery.
  engine::Log::ClearEntries();
  cloud::CloudMessaging::DeliverToken("tok-1");
  EXPECT_EQ(QmPushTopicsRegister::DeviceToken(), "tok-1");
  cloud::CloudDynamicLinks::DeliverLink({"https://example.test/open?case=7"});
  EXPECT_EQ(QmDynamicLinkReciver::GetDynamicURLString(), "https://example.test/open?case=7");
  cloud::CloudMessaging::DeliverMessage({"maker", {}});
  // Handlers registered once per start would log this twice.
  EXPECT_EQ(engine::Log::Count("Received a new message from: maker"), 1);
  // The fetch finishes at its own pace, so the harness keeps running until the entry appears
  // instead of for a fixed number of frames.
  ASSERT_TRUE(h.RunUntilReal([] { return engine::Log::Contains("FetchAsync::IsCompleted:True"); }));
  // The received-link mark is class-wide and would otherwise still be set for later tests.
  QmDynamicLinkReciver::SetRecivedDynamicLink(false);
}

TEST(AnalyticsDependencyTest, AFailedCheckOnlyLogsAndLaterEventsStillGo) {
  engine::testing::Harness h;
  platform::DeviceProfile phone;
  phone.extra["cloudDependencyStatus"] = "UnavailableMissing";
  // The profile has to be installed before InitRuntime, since the check takes its status from the
  // device.
  platform::Platform::Install(h.engine(), phone);
  QmAnalyticsManager::cloudApp.store(nullptr);
  cloud::CloudAnalytics::SetAnalyticsCollectionEnabled(false);
  QmAnalyticsManager::InitRuntime();
  cloud::CloudAnalytics::JoinDependencyCheck();
  EXPECT_EQ(QmAnalyticsManager::cloudApp.load(), nullptr);
  EXPECT_FALSE(cloud::CloudAnalytics::analyticsCollectionEnabled());
  EXPECT_TRUE(engine::Log::Contains("UnavailableMissing"));
  QmAnalyticsManager::SendEventLog("after");
  std::ifstream in(cloud::CloudAnalytics::EventFile());
  std::string line;
  // Reading just the first line also shows that the failed check wrote no event of its own ahead
  // of this one.
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(nlohmann::json::parse(line)["name"], "after");
}

TEST(DataTypeUtilsTest, SortsTypesIntoIntegersPrecisionAndTheRest) {
  EXPECT_TRUE(DataTypeUtils::CmpType(typeid(int), typeid(int32_t)));
  // Types are compared by identity, not by width: int and long differ even where they have the
  // same size.
  EXPECT_FALSE(DataTypeUtils::CmpType(typeid(int), typeid(long)));
  for (std::type_index t : {std::type_index(typeid(int64_t)), std::type_index(typeid(uint64_t)),
                            std::type_index(typeid(int32_t)), std::type_index(typeid(uint32_t)),
                            std::type_index(typeid(uint8_t)), std::type_index(typeid(int8_t)),
                            std::type_index(typeid(int16_t)), std::type_index(typeid(uint16_t))}) {
    EXPECT_TRUE(DataTypeUtils::IsNumbericType(t)) << t.name();
    EXPECT_FALSE(DataTypeUtils::IsPrecisionType(t)) << t.name();
  }
  for (std::type_index t : {std::type_index(typeid(double)), std::type_index(typeid(float))}) {
    EXPECT_TRUE(DataTypeUtils::IsPrecisionType(t));
    EXPECT_FALSE(DataTypeUtils::IsNumbericType(t));
  }
  enum class Color { Red };
  // In C++ char is a type of its own, distinct from the signed and unsigned char behind int8_t and
  // uint8_t, so it lands here while those two count as integers. bool is here too, which is why
  // the event test finds the text "True" and not 1.
  for (std::type_index t : {std::type_index(typeid(Color)), std::type_index(typeid(bool)),
                            std::type_index(typeid(std::string)), std::type_index(typeid(char))}) {
    EXPECT_FALSE(DataTypeUtils::IsNumbericType(t)) << t.name();
    EXPECT_FALSE(DataTypeUtils::IsPrecisionType(t)) << t.name();
  }
}

}  // namespace
