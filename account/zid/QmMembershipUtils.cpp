/*
 * Answers questions about network, sign-in and country for the account code. Network and sign-in
 * are asked of other modules on each call, while the country is a stored flag that stays false
 * until SetGeoIP() sets it. IsEnableInternet() also tells the user when the answer is no.
 */
#include "account/zid/QmMembershipUtils.h"

#include "account/membership/MembershipManager.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/native/QmNativePopupController.h"
#include "framework/patcher/QmPatcherModule.h"
#include "platform/Platform.h"

bool QmMembershipUtils::CheckNetworkState() {
  return QmPatcherModule::IsEnableInternet();
}

bool QmMembershipUtils::IsAuthorized() {
  return CheckNetworkState() && MembershipManager::IsAuthorized();
}

bool QmMembershipUtils::IsEnableInternet() {
  if (CheckNetworkState()) return true;
  auto& loc = platform::Platform::Get().localization();
  QmNativePopupController::ShowPopupCustom(
      std::string(), QmNativePopupController::WithLineBreaks(loc.Text("network_not_connected")),
      loc.Text("alert_button_ok"), std::string(), [] { engine::Log::Info("[Debug] cancel"); },
      nullptr);
  return false;
}

void QmMembershipUtils::SetGeoIP(bool state) {
  _isAvailableCountry = state;
  engine::Log::Info(std::string("[Debug] Set Geo IP : ") + (state ? "True" : "False"));
}

bool QmMembershipUtils::IsFirstLogin() {
  // A missing key reads as 0, so the answer is true for a signed-in user until something else is
  // stored under it.
  return engine::Prefs::GetInt(kFirstLoginKey, 0) == 0 && IsAuthorized();
}
