/*
 * Exercises the dialog stack without pointers or pixels, by pressing buttons by label or by
 * position. Dialogs pile up, a press goes to the top one, and that dialog is removed before its
 * callback runs. Logged exceptions and traced events show what else a press or a new dialog leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Log.h"
#include "platform/DialogOverlay.h"
#include "tests/support/platform/PlatformFixture.h"

class DialogOverlayTest : public PlatformTest {
 protected:
  void SetUp() override { Start(); }
  platform::DialogOverlay& D() { return *platform->dialogOverlay(); }
};

TEST_F(DialogOverlayTest, OnlyTheTopDialogTakesAPressAndItClosesBeforeItsCallback) {
  std::vector<std::string> calls;
  D().ShowDialog("First", "one", "OK", [&] { calls.push_back("first ok"); });
  D().ShowDialog(
      "Second", "two", "Yes", "No", [&] { calls.push_back("second yes"); },
      [&] {
        // The pressed dialog is gone while its callback runs.
        calls.push_back("second no, top: " + D().top()->title);
      });
  ASSERT_EQ(D().open().size(), 2u);
  EXPECT_FALSE(D().Press("OK"));  // under the top one
  EXPECT_FALSE(D().Press("Maybe"));
  EXPECT_TRUE(platform->PressDialogButton("No"));
  EXPECT_TRUE(D().Press("OK"));
  EXPECT_EQ(calls, (std::vector<std::string>{"second no, top: First", "first ok"}));
  EXPECT_EQ(D().top(), nullptr);
  EXPECT_FALSE(D().Press("OK"));
}

TEST_F(DialogOverlayTest, TwoButtonsWithOneLabelArePressedByPosition) {
  int first = 0, second = 0;
  D().ShowDialog(
      "", "offline", "OK", "OK", [&] { ++first; }, [&] { ++second; });
  // Positions count from 0 in the order the labels were given, so 1 is the second OK. The press
  // closes the dialog, hence the new one below.
  EXPECT_TRUE(D().PressAt(1));
  EXPECT_EQ(second, 1);
  D().ShowDialog(
      "", "offline", "OK", "OK", [&] { ++first; }, [&] { ++second; });
  // A label shared by both buttons resolves to the first.
  EXPECT_TRUE(D().Press("OK"));
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(D().PressAt(0));
}

TEST_F(DialogOverlayTest, TracesEachDialogAndSurvivesAThrowingCallback) {
  D().ShowDialog("Notice", "line1\nline2", "OK", "Cancel",
                 [] { throw std::runtime_error("store is gone"); }, {});
  // The press still counts as handled when its callback throws; the exception ends up in the log.
  EXPECT_TRUE(D().Press("OK"));
  EXPECT_TRUE(engine::Log::Contains("[Exception] store is gone"));
  D().ShowDialog("Message", "m", "OK", {});
  EXPECT_TRUE(D().Press("OK"));  // an absent callback is no fault

  auto traced = Traced("dialog");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0]["title"], "Notice");
  EXPECT_EQ(traced[0]["message"], "line1\nline2");
  EXPECT_EQ(traced[0]["buttons"], nlohmann::json({"OK", "Cancel"}));
  EXPECT_EQ(traced[1]["buttons"], nlohmann::json({"OK"}));
}
