#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/Log.h"
#include "engine/PendingWork.h"

using engine::PendingWork;
using namespace std::chrono_literals;

// A settle returns once the work has given its result, not before.
TEST(PendingWorkTest, ASettleWaitsForWorkToEnd) {
  std::atomic<bool> published{false};
  PendingWork::RunDetached("slow job", 10s, [&] {
    std::this_thread::sleep_for(100ms);
    published = true;
  });
  EXPECT_EQ(PendingWork::Outstanding(), 1u);
  PendingWork::Settle();
  EXPECT_TRUE(published);
  EXPECT_EQ(PendingWork::Outstanding(), 0u);
}

// Work that never answers holds a settle no longer than its own bound, and no later one.
TEST(PendingWorkTest, WorkThatNeverEndsIsWaitedForOnlyUpToItsBound) {
  auto ticket = PendingWork::Begin("stuck", 50ms);
  PendingWork::Settle();
  EXPECT_EQ(PendingWork::Outstanding(), 0u);
  ticket.Rebound(30ms);  // the waiting side's own time-out
  EXPECT_EQ(PendingWork::Outstanding(), 1u);
  PendingWork::Settle();
  EXPECT_EQ(PendingWork::Outstanding(), 0u);
}

// What a worker throws is logged; the process goes on and the work counts as ended.
TEST(PendingWorkTest, AThrowingWorkerIsLoggedNotFatal) {
  engine::Log::SetQuiet(true);
  engine::Log::ClearEntries();
  PendingWork::RunDetached("config reader", 10s, [] { throw std::runtime_error("boom"); });
  PendingWork::Settle();
  EXPECT_TRUE(engine::Log::Contains("[Exception] config reader: boom"));
  EXPECT_EQ(PendingWork::Outstanding(), 0u);
}
