#pragma once
#include <functional>
#include <string>

// The account actions of the settings popup, the terms agreement and the start-up.
class QmZIDWrapper {
 public:
  static constexpr const char* kPrivacyPolicyUrl = "https://qmlink.example.com/L/9397/";
  static constexpr const char* kTermsUrl = "https://qmlink.example.com/L/9401/";
  static constexpr const char* kTermsAppUrl = "https://qmlink.example.com/L/9403/";
  static constexpr const char* kOpenSourceUrl =
      "https://www.quillmoor.example.com/notice/opensource/android_google.html";
  static constexpr const char* kNotAvailableMessage = "Not available in your country.";

  static void OnLoginPage();
  static void OnSignupPage();
  static void OnShowProfilePage();
  static void CallbackLogin(bool result);
  static void CallbackSignup(bool result);
  static void CallbackShowProfile(bool result);
  static bool IsAvailable();
  static void ShowInvailableCountry();
  static void OnLogout();
  static void OnCheckGeoIP();
  static void OnGetRefreshToken();
  static void OnStatus();
  static void OpenPrivacyPolicy();
  static void OpenOLS();
  static void OpenTerms();
  static void OpenTermsApp();

  // The start-up: the plug-in set up with the platform's configuration, then the token
  // refresh, the status line and the country check. Throws what the plug-in throws.
  static void SetupService();
  // The load-time hook: hands SetupService to the bootstrap and the sign-in links to the
  // event popups.
  static void InstallAtLoad();
  // For a start in a later scene: the set-up the intro does, and a first network probe.
  static void SetUpPastTheIntro();

  // The plug-in's parental gate, for anything that leaves the app: `passed` runs with the
  // answer, once.
  static void OpenParentalGate(std::function<void(bool passed)> passed);

 private:
  static void OpenBehindGate(const std::string& url);
  static void RefreshOpenPopup();
};
