#pragma once
#include <string>

// The device's apps, locale and OS version, through the platform.
class QmNativeManager {
 public:
  // Whether an installed app answers a view intent on `urlscheme`; false on any failure.
  static bool DetectAppInstalled(const std::string& urlscheme);
  // Opens the app that answers `urlscheme`; false when none does.
  static bool DetectAppInstalledAndOpen(const std::string& urlscheme);

  // These do not catch: a failure reaches the caller.
  static std::string GetCountryCodeFromNative();   // "KR"
  static std::string GetLanguageCodeFromNative();  // "ko"
  static std::string GetOsVersion();               // "14"
};
