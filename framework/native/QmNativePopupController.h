#pragma once
#include <functional>
#include <optional>
#include <string>

#include "framework/native/QmNativePopupDesc.h"

// Native alerts with localised button texts, toasts, and the start-up permission notice.
class QmNativePopupController {
 public:
  static constexpr const char* kPermissionNoticePath = "PermissionNotice/Prefabs/PermissionCanvas";

  // An absent text becomes the localised "alert_button_ok" / "alert_button_cancel"; an absent
  // title or message the empty string. The cancel action, not its text, decides whether a
  // second button is shown.
  static void ShowPopupCustom(std::optional<std::string> title, std::optional<std::string> msg,
                              std::optional<std::string> okText,
                              std::optional<std::string> cancleText, std::function<void()> ok,
                              std::function<void()> cancel);
  // Title and message are the localised texts of the keys (empty for an empty key).
  static void ShowPopupNormal(const std::string& titleKey, const std::string& msgKey,
                              std::function<void()> ok, std::function<void()> cancel);
  static void ShowToast(const std::string& msg, bool isLong);

  // On a device in Korea, puts the permission notice into the current scene; elsewhere there
  // is nothing to show and `agreed` runs at once (the terms scene passes what marks its flag,
  // as this layer cannot reach that scene). A notice that cannot be loaded is logged and
  // treated as nothing to show, so start-up goes on.
  static void ShowPermissionNotice(const std::function<void()>& agreed = {});

  // Backslash + "n", as texts from servers and localisation carry it, becomes a line break.
  static std::string WithLineBreaks(std::string text);

 private:
  static void ShowPopup(QmNativePopupDesc desc);
};
