/*
 * Follows toasts from the request to the screen and off again. A request is queued as a task for
 * the main thread, so it shows up once a frame has run, and later toasts wait until the showing
 * one ends or is cancelled. Time is moved by running frames, not by sleeping.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/ToastOverlay.h"
#include "tests/support/platform/PlatformFixture.h"

class ToastOverlayTest : public PlatformTest {
 protected:
  void SetUp() override { Start(); }
  std::string Showing() {
    // An empty string stands for no toast at all.
    auto& c = platform->toastOverlay()->current();
    return c ? c->text : "";
  }
};

TEST_F(ToastOverlayTest, AToastAppearsOnTheNextFrameAndLastsItsDuration) {
  platform->toasts().Show("short", false);
  EXPECT_EQ(Showing(), "");  // made on the UI thread, not at once
  h->RunFrames(1);
  EXPECT_EQ(Showing(), "short");
  E().time().timeScale = 0;  // a paused game still shows it
  // With the 0.2 s below, this brackets the end of a short toast between about 1.9 and 2.1 s; the
  // long one is bracketed around 3.5 s.
  h->RunSeconds(1.9);
  EXPECT_EQ(Showing(), "short");
  h->RunSeconds(0.2);
  EXPECT_EQ(Showing(), "");

  platform->toasts().Show("long", true);
  h->RunFrames(1);
  h->RunSeconds(3.4);
  EXPECT_EQ(Showing(), "long");
  h->RunSeconds(0.2);
  EXPECT_EQ(Showing(), "");

  auto traced = Traced("toast");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0]["text"], "short");
  EXPECT_EQ(traced[0]["long"], false);
  EXPECT_EQ(traced[1]["long"], true);
}

TEST_F(ToastOverlayTest, ToastsWaitTheirTurnAndCancelEndsTheShowingOne) {
  platform->toasts().Show("one", false);
  platform->toasts().Show("two", false);
  h->RunFrames(1);
  EXPECT_EQ(Showing(), "one");
  // The showing toast is not counted among the waiting.
  EXPECT_EQ(platform->toastOverlay()->waiting(), 1u);
  platform->toasts().Cancel();
  h->RunFrames(1);
  EXPECT_EQ(Showing(), "two");
  platform->toasts().Cancel();
  h->RunFrames(1);
  EXPECT_EQ(Showing(), "");
}

TEST_F(ToastOverlayTest, TasksPostedFromOtherThreadsRunOnTheMainThread) {
  const auto main = std::this_thread::get_id();
  std::thread::id ranOn;
  std::thread worker([&] {
    platform->activity().RunOnUiThread([&] { ranOn = std::this_thread::get_id(); });
    platform->toasts().Show("from a worker", false);
  });
  // Joining first guarantees that both tasks are queued, and that the worker is done, before the
  // frame runs them.
  worker.join();
  EXPECT_EQ(platform->uiThread().pending(), 2u);
  h->RunFrames(1);
  EXPECT_EQ(ranOn, main);
  EXPECT_EQ(Showing(), "from a worker");
}
