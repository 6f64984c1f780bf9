/*
 * Builds a QmNativePopupDesc from ready texts or localisation keys and passes it through
 * ShowPopup, the one place that expands line breaks and picks the one-button or two-button dialog.
 * Toasts go straight to the platform. The permission notice is a game prefab rather than a native
 * dialog, and depends on the device's country.
 */
#include "framework/native/QmNativePopupController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/native/QmNativeManager.h"
#include "framework/native/QmResourceLoader.h"
#include "platform/Platform.h"

namespace {

// An empty key means "no text" and skips the lookup.
std::string Localised(const std::string& key) {
  if (key.empty()) return {};
  return platform::Platform::Get().localization().Text(key);
}

}  // namespace

std::string QmNativePopupController::WithLineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The four characters a, backslash, n, b become three: a, line break, b. The bounds test lets
    // a backslash at the very end through as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

void QmNativePopupController::ShowPopup(QmNativePopupDesc desc) {
  desc.msg = WithLineBreaks(std::move(desc.msg));
  // The action is moved into the closure because desc is gone once this method returns, while the
  // button may be pressed later; an empty action is allowed and just closes with the log line.
  auto ok = [action = std::move(desc.okAction)] {
    if (action) action();
    engine::Log::Info("OK");
  };
  auto& dialogs = platform::Platform::Get().dialogs();
  if (desc.cancelAction)
    dialogs.ShowDialog(desc.title, desc.msg, desc.btnOk, desc.btnCancel, std::move(ok),
                       std::move(desc.cancelAction));
  else
    dialogs.ShowDialog(desc.title, desc.msg, desc.btnOk, std::move(ok));
}

void QmNativePopupController::ShowPopupCustom(std::optional<std::string> title,
                                              std::optional<std::string> msg,
                                              std::optional<std::string> okText,
                                              std::optional<std::string> cancleText,
                                              std::function<void()> ok,
                                              std::function<void()> cancel) {
  QmNativePopupDesc desc;
  desc.title = title.value_or("");
  desc.msg = msg.value_or("");
  // Only an absent text is replaced; one given as an empty string stays empty.
  desc.btnOk = okText ? *okText : Localised("alert_button_ok");
  desc.btnCancel = cancleText ? *cancleText : Localised("alert_button_cancel");
  desc.okAction = std::move(ok);
  desc.cancelAction = std::move(cancel);
  ShowPopup(std::move(desc));
}

void QmNativePopupController::ShowPopupNormal(const std::string& titleKey,
                                              const std::string& msgKey, std::function<void()> ok,
                                              std::function<void()> cancel) {
  QmNativePopupDesc desc;
  desc.title = Localised(titleKey);
  desc.msg = Localised(msgKey);
  // The labels depend on whether the actions are set, so they are worked out before the moves
  // below, after which ok and cancel can no longer be tested.
  desc.btnOk = ok ? Localised("alert_button_ok") : "";
  desc.btnCancel = cancel ? Localised("alert_button_cancel") : "";
  desc.okAction = std::move(ok);
  desc.cancelAction = std::move(cancel);
  ShowPopup(std::move(desc));
}

void QmNativePopupController::ShowToast(const std::string& msg, bool isLong) {
  platform::Platform::Get().toasts().Show(msg, isLong);
}

void QmNativePopupController::ShowPermissionNotice(const std::function<void()>& agreed) {
  if (QmNativeManager::GetCountryCodeFromNative() == "KR") {
    if (auto notice = QmResourceLoader::Load<engine::GameObject>(kPermissionNoticePath)) {
      engine::Engine::Current().Instantiate(*notice, nullptr);
      // With the notice on screen `agreed` is not called from here; a failed load falls through to
      // the call at the end instead.
      return;
    }
    engine::Log::Info("[Debug] No permission notice to show; the terms go on");
  }
  if (agreed) agreed();
}
