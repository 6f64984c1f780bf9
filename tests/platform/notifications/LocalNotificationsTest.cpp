#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/SimulatedLocalNotifications.h"
#include "tests/support/TempDir.h"
#include "tests/support/Traced.h"

namespace {

using platform::LocalNotification;
using platform::SimulatedLocalNotifications;

LocalNotification Note(int id, const std::string& fire, const std::string& text) {
  LocalNotification n;
  n.id = id;
  n.fire = fire;
  n.text = text;
  return n;
}

// The phone keeps scheduled notifications across runs: a same id replaces, a missing id gets a
// fresh one, a cancel removes, and each one scheduled is traced.
TEST(LocalNotificationsTest, KeptInTheDataFolderByIdAcrossRuns) {
  makerserver::testing::TempDir dir;
  test_support::TraceCapture trace;
  {
    SimulatedLocalNotifications phone(dir.path().string());
    EXPECT_EQ(phone.Schedule(Note(1, "20261224090000", "a")), 1);
    EXPECT_EQ(phone.Schedule(Note(2, "20261227090000", "b")), 2);
    EXPECT_EQ(phone.Schedule(Note(0, "20261230090000", "c")), 3) << "a fresh id";
  }
  SimulatedLocalNotifications later(dir.path().string());
  EXPECT_EQ(later.Schedule(Note(1, "20261225090000", "a2")), 1);
  later.Cancel(3);
  later.Cancel(42);
  const auto all = later.Scheduled();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].fire, "20261225090000");
  EXPECT_EQ(all[0].text, "a2");
  EXPECT_EQ(all[1].text, "b");

  const auto traced = trace.Events("notification");
  ASSERT_EQ(traced.size(), 4u);
  EXPECT_EQ(traced[2]["id"], 3);
  EXPECT_EQ(traced[3]["fire"], "20261225090000");
  EXPECT_EQ(traced[3]["text"], "a2");
}

}  // namespace
