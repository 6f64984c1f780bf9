/*
 * Drives the native dialogs, toasts and the permission notice through the popup controller, then
 * looks at what the simulated platform shows or has traced. Custom dialogs take ready texts,
 * normal ones take keys that are localised, and in both the given actions affect the buttons. The
 * notice depends on the device's country and on whether its prefab is among the assets.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/native/QmNativePopupController.h"
#include "tests/support/framework/FrameworkFixture.h"

using L = engine::SystemLanguage;
using Texts = std::vector<std::string>;

class NativePopupTest : public FrameworkTest {};

TEST_F(NativePopupTest, CustomDialogsTakeTheirTextsAndButtonsFromTheActions) {
  struct Case {
    const char* language;
    std::optional<std::string> title, msg, ok, cancel;
    // Decides how many buttons appear, whatever the cancel text says.
    bool hasCancelAction;
    const char* shownTitle;
    const char* shownMsg;
    Texts buttons;
  };
  // The doubled backslash puts a backslash and the letter n into the text, as two characters; the
  // dialog must turn them into a real line break. A missing button text takes the default of the
  // device's language, but an empty one is kept, so the last row shows a button without a label.
  const Case cases[] = {
      {"en",
       "Notice",
       "A new case!\\nPlease update.",
       std::nullopt,
       std::nullopt,
       true,
       "Notice",
       "A new case!\nPlease update.",
       {"OK", "Cancel"}},
      {"ko",
       std::nullopt,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       true,
       "",
       "",
       {"확인", "취소"}},
      // A cancel text without a cancel action shows one button.
      {"en", "T", "m", "Go", "Stop", false, "T", "m", {"Go"}},
      {"en", "T", "a\\nb\\nc", "", std::nullopt, false, "T", "a\nb\nc", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shownMsg);
    platform::DeviceProfile d;
    d.language = c.language;
    Start(d);
    QmNativePopupController::ShowPopupCustom(
        c.title, c.msg, c.ok, c.cancel, [] {},
        c.hasCancelAction ? std::function<void()>([] {}) : std::function<void()>());
    ASSERT_NE(TopDialog(), nullptr);
    EXPECT_EQ(TopDialog()->title, c.shownTitle);
    EXPECT_EQ(TopDialog()->message, c.shownMsg);
    EXPECT_EQ(TopButtons(), c.buttons);
  }
}

TEST_F(NativePopupTest, OkRunsItsActionThenLogsOkAndCancelRunsOnlyItsOwn) {
  // The last argument is set in the tests that read Traced(), here and for the toasts.
  Start({}, "", "", true);
  Texts calls;
  QmNativePopupController::ShowPopupCustom(
      "Notice", "x", std::nullopt, std::nullopt, [&] { calls.push_back("ok"); },
      [&] { calls.push_back("cancel"); });
  EXPECT_TRUE(platform->PressDialogButton("Cancel"));
  // Checked before the second dialog, whose OK button does log this text.
  EXPECT_FALSE(engine::Log::Contains("OK"));
  QmNativePopupController::ShowPopupCustom(
      "Notice", "y", std::nullopt, std::nullopt, [&] { calls.push_back("ok"); },
      [&] { calls.push_back("cancel"); });
  EXPECT_TRUE(platform->PressDialogButton("OK"));
  EXPECT_EQ(calls, (Texts{"cancel", "ok"}));
  ASSERT_FALSE(engine::Log::Entries().empty());
  EXPECT_EQ(engine::Log::Entries().back().text, "OK");

  auto traced = Traced("dialog");
  ASSERT_EQ(traced.size(), 2u);
  // Index 0 is the cancelled dialog, so index 1 is the one answered with OK.
  EXPECT_EQ(traced[1]["title"], "Notice");
  EXPECT_EQ(traced[1]["message"], "y");
  EXPECT_EQ(traced[1]["buttons"], nlohmann::json({"OK", "Cancel"}));
}

TEST_F(NativePopupTest, NormalDialogsLocaliseKeysAndLabelOnlyTheButtonsWithActions) {
  platform::DeviceProfile d;
  d.language = "en";
  Start(d);
  QmNativePopupController::ShowPopupNormal("", "camer_permission_denied", [] {}, {});
  EXPECT_EQ(TopDialog()->title, "");
  EXPECT_EQ(TopDialog()->message,
            "Camera access is turned off.\nPlease allow camera access in Settings.");
  EXPECT_EQ(TopButtons(), Texts{"OK"});

  // With only a cancel action the first button does not vanish; it stays with an empty label, so
  // there are two buttons and not one.
  QmNativePopupController::ShowPopupNormal("alert_button_ok", "", {}, [] {});
  EXPECT_EQ(TopDialog()->title, "OK");
  EXPECT_EQ(TopButtons(), (Texts{"", "Cancel"}));
}

TEST_F(NativePopupTest, ToastsGoToTheToastPlugin) {
  Start({}, "", "", true);
  QmNativePopupController::ShowToast("Press back again to exit.", false);
  h->RunFrames(1);
  EXPECT_EQ(ToastShowing(), "Press back again to exit.");
  QmNativePopupController::ShowToast("long one", true);
  // Long enough for the short toast to end and the waiting one to take its place.
  h->RunSeconds(2.1);
  EXPECT_EQ(ToastShowing(), "long one");
  auto traced = Traced("toast");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[1]["long"], true);
}

TEST_F(NativePopupTest, ThePermissionNoticeIsForKoreaOnly) {
  TempTree withNotice;
  // This asset tree holds just the notice prefab and the other stays empty, so the two differ only
  // in whether the notice can be loaded.
  withNotice.Write("PermissionNotice/Prefabs/PermissionCanvas.json",
                   R"({"root": {"name": "PermissionCanvas"}})");
  TempTree without;
  struct Case {
    const char* country;
    bool noticeShips;
    bool agreed;
    bool shown;
  };
  // Columns are country, prefab present, agreed at once, and notice shown. In these rows exactly
  // one of the last two is true: either the notice appears and agreement waits for it, or the
  // callback runs inside the call.
  const Case cases[] = {
      {"KR", true, false, true},  // the notice says when it is agreed to
      {"US", true, true, false},
      {"JP", false, true, false},
      {"KR", false, true, false},  // not there: logged, and the terms go on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.country) + (c.noticeShips ? " with notice" : " without"));
    Start(Device(c.country, "en", L::English), c.noticeShips ? withNotice.path() : without.path());
    bool agreed = false;
    QmNativePopupController::ShowPermissionNotice([&] { agreed = true; });
    EXPECT_EQ(agreed, c.agreed);
    // The instance carries the prefab's name with "(Clone)" added, so this finds the shown notice
    // and not the asset.
    EXPECT_EQ(h->Find("PermissionCanvas(Clone)") != nullptr, c.shown);
    if (std::string(c.country) == "KR" && !c.noticeShips) {
      EXPECT_TRUE(engine::Log::Contains(
          "PermissionNotice/Prefabs/PermissionCanvas 이(가) 존재하지 않습니다."));
    }
  }
}
