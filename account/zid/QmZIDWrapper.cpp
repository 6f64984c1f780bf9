/*
 * Connects the account buttons and the start-up hooks to the membership manager. Sign-in, sign-up
 * and profile pass IsAvailable() before a page opens, and the answers to sign-in, sign-up and
 * log-out refresh a settings popup that is still open. Web links go through the parental gate
 * instead. InstallAtLoad() fills class-wide slots of other modules, so it has to run before those
 * slots are used; one of them holds SetupService(), which configures the SDK and then queries it.
 */
#include "account/zid/QmZIDWrapper.h"

#include "framework/event/QmEventPopupAction.h"

#include "account/membership/MembershipManager.h"
#include "account/zid/QmMembershipUtils.h"
#include "account/zid/QmZIDEventPopupAction.h"
#include "account/zid/QmZIDInfoPopup.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/native/QmNativePopupController.h"
#include "framework/patcher/QmPatcherModule.h"
#include "platform/Platform.h"

void QmZIDWrapper::OnLoginPage() {
  if (IsAvailable()) CallbackLogin(true);
}
void QmZIDWrapper::OnSignupPage() {
  if (IsAvailable()) CallbackSignup(true);
}
void QmZIDWrapper::OnShowProfilePage() {
  if (IsAvailable()) CallbackShowProfile(true);
}

void QmZIDWrapper::RefreshOpenPopup() {
  // An answer may arrive when the engine or the popup is already gone; either case ends quietly.
  if (!engine::Engine::HasCurrent()) return;
  if (auto* popup = engine::Engine::Current().FindObjectOfType<QmZIDInfoPopup>())
    popup->ChangeStatusLogin();
}

void QmZIDWrapper::CallbackLogin(bool result) {
  if (!result) return;
  MembershipManager::Login([](const ZIDCallbackResult&) { RefreshOpenPopup(); });
}

void QmZIDWrapper::CallbackSignup(bool result) {
  if (!result) return;
  MembershipManager::Signup([](const ZIDCallbackResult&) { RefreshOpenPopup(); });
}

void QmZIDWrapper::CallbackShowProfile(bool result) {
  if (!result) return;
  MembershipManager::ShowProfilePage([](const ZIDCallbackResult&) {});
}

bool QmZIDWrapper::IsAvailable() {
  // The network comes first, so an offline user gets the network dialog and not the country one.
  // Each failure shows its own dialog, so callers simply stop on false.
  if (!QmMembershipUtils::IsEnableInternet()) return false;
  if (QmMembershipUtils::isAvailableCountry()) return true;
  ShowInvailableCountry();
  return false;
}

void QmZIDWrapper::ShowInvailableCountry() {
  const std::string message = kNotAvailableMessage;
  QmNativePopupController::ShowPopupCustom(
      std::string(), message, platform::Platform::Get().localization().Text("alert_button_ok"),
      std::string(), [message] { engine::Log::Info("[Debug] Message : " + message); }, nullptr);
}

void QmZIDWrapper::OnLogout() {
  MembershipManager::ShowLogoutConfirmPopupIfNeed(
      [](const StatusResultData&) { RefreshOpenPopup(); });
}

void QmZIDWrapper::OnCheckGeoIP() {
  // The flag changes only when the answer arrives. Until then isAvailableCountry() keeps its
  // former value, which is false at the start, and IsAvailable() refuses.
  MembershipManager::CheckGeoIP([](const ZIDCheckGeoIPCallbackResult& answer) {
    QmMembershipUtils::SetGeoIP(answer.Available());
  });
}

void QmZIDWrapper::OnGetRefreshToken() {
  MembershipManager::PerformActionWithFreshTokens([](const ZIDCallbackResult& answer) {
    engine::Log::Info("[Debug] OnGetRefreshToken !!");
    engine::Log::Info(std::string("[Debug] success = ") + (answer.Success() ? "True" : "False"));
  });
}

void QmZIDWrapper::OnStatus() {
  engine::Log::Info(std::string("[Debug] ZibboID status: authorized = ") +
                    (MembershipManager::IsAuthorized() ? "True" : "False") +
                    ", email = " + MembershipManager::UserEmail() +
                    ", user id = " + std::to_string(MembershipManager::UserId()));
}

void QmZIDWrapper::OpenParentalGate(std::function<void(bool)> passed) {
  // The callback shares ownership of the function, and std::exchange empties it at the first
  // answer, so a second answer from the gate calls nothing.
  auto once = std::make_shared<std::function<void(bool)>>(std::move(passed));
  MembershipManager::ShowKidsLock([once](const BooleanResultData& answer) {
    if (*once) std::exchange(*once, nullptr)(answer.Result());
  });
}

void QmZIDWrapper::OpenBehindGate(const std::string& url) {
  // The address is copied into the callback, which may run after this method has returned.
  OpenParentalGate([url](bool passed) {
    if (passed) platform::Platform::Get().urls().Open(url);
  });
}

void QmZIDWrapper::OpenPrivacyPolicy() {
  OpenBehindGate(kPrivacyPolicyUrl);
}
void QmZIDWrapper::OpenOLS() {
  OpenBehindGate(kOpenSourceUrl);
}
void QmZIDWrapper::OpenTerms() {
  OpenBehindGate(kTermsUrl);
}
void QmZIDWrapper::OpenTermsApp() {
  OpenBehindGate(kTermsAppUrl);
}

void QmZIDWrapper::SetupService() {
  // Configuration goes first, because the token, status and country calls below use the same
  // manager.
  MembershipManager::SetupSDK(*SDKConfigFactory::GetSDKConfiguration());
  OnGetRefreshToken();
  OnStatus();
  OnCheckGeoIP();
  QmZIDInfoPopup::Prepare();  // the popup is a tap away from now on
}

void QmZIDWrapper::InstallAtLoad() {
  QmApplication::accountSetUp = &QmZIDWrapper::SetupService;
  // The event popups: sign-in links go to the plug-in's pages, a signed-in user sees none of
  // them, and a link that leaves the app waits for the plug-in's parental gate.
  QmZIDEventPopupAction::install = [](std::function<void(const std::string&)> handler) {
    // Takes over the handler that RegistAction() passes in; from then on the event popups' slot
    // owns it.
    QmEventPopupAction::selfURLSchemeAction = std::move(handler);
  };
  QmEventPopupAction::isSignedIn = [] { return MembershipManager::IsAuthorized(); };
  QmEventPopupAction::leaveAppGate = [](std::function<void()> pass) {
    // When the gate is not passed, the continuation is dropped and the link stays unopened.
    OpenParentalGate([pass = std::move(pass)](bool passed) {
      if (passed && pass) pass();
    });
  };
  // Has to follow the assignment of install above; otherwise the handler would be kept without
  // reaching the event popups.
  QmZIDEventPopupAction::RegistAction();
}

void QmZIDWrapper::SetUpPastTheIntro() {
  QmApplication::InitSDK();
  QmPatcherModule::IsEnableInternet();  // starts the reachability probe
}
