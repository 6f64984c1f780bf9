/*
 * Forwards each question to the platform object and turns the answer into a plain bool or string.
 * The two app checks convert exceptions into false with a log line, while the locale and version
 * getters let them through.
 */
#include "framework/native/QmNativeManager.h"

#include <exception>

#include "engine/Log.h"
#include "platform/Platform.h"

bool QmNativeManager::DetectAppInstalled(const std::string& urlscheme) {
  try {
    return platform::Platform::Get().packages().QueryViewActivities(urlscheme) > 0;
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("[Debug] DetectAppInstalled: ") + e.what());
    return false;
  }
}

// Starts the activity without asking DetectAppInstalled first; a std::exception from the start is
// what counts as "not opened".
bool QmNativeManager::DetectAppInstalledAndOpen(const std::string& urlscheme) {
  try {
    platform::Platform::Get().packages().StartViewActivity(urlscheme);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("[Debug] DetectAppInstalledAndOpen: ") + e.what());
    return false;
  }
}

std::string QmNativeManager::GetCountryCodeFromNative() {
  return platform::Platform::Get().locale().GetCountry();
}

std::string QmNativeManager::GetLanguageCodeFromNative() {
  return platform::Platform::Get().locale().GetLanguage();
}

std::string QmNativeManager::GetOsVersion() {
  return platform::Platform::Get().build().Release();
}
