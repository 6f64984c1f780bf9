#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/DeviceInfo.h"
#include "engine/Reflect.h"

namespace platform {

// What the simulated phone is: read from a JSON profile and command-line flags over the host's
// defaults. The engine's part (screen, platform, language) goes to the engine's configuration;
// the rest stays with the platform's stand-ins.
struct DeviceProfile : engine::DeviceInfo {
  std::string country = "US";  // as the platform reports it
  std::string locale = "en_US";
  std::string osRelease = "13";
  int sdkInt = 33;
  bool hasNavigationBar = false;
  int navigationBarHeight = 0;
  bool testMode = false;
  long long freeBytes = -1;  // -1: ask the file system
  std::vector<std::string> installedSchemes;
  std::string deepLink;
  std::map<std::string, std::string> permissions;  // name -> "granted" | "denied" | ...
  std::map<std::string, std::string> extra;        // anything else a stand-in wants

  // The profile's document, key by key.
  template <class V>
  void Fields(V& v) {
    v("platform", platform);
    v("country", country);
    v("language", language);
    v("locale", locale);
    v("systemLanguage", systemLanguage);
    v("osRelease", osRelease);
    v("sdkInt", sdkInt);
    v("model", model);
    v("deviceName", deviceName);
    v("operatingSystem", operatingSystem);
    engine::FieldGroup screen{[this](auto& g) {
      g("width", screenWidth);
      g("height", screenHeight);
    }};
    v("screen", screen);
    v("dpi", dpi);
    v("safeArea", safeArea);
    engine::FieldGroup navigationBar{[this](auto& g) {
      g("visible", hasNavigationBar);
      g("height", navigationBarHeight);
    }};
    v("navigationBar", navigationBar);
    v("testMode", testMode);
    v("network", networkAvailable);
    v("freeBytes", freeBytes);
    v("installedSchemes", installedSchemes);
    v("deepLink", deepLink);
    v("permissions", permissions);
    v("extra", extra);
  }

  // The host's locale, simulated as an Android device.
  static DeviceProfile FromHost();
  // Reads a JSON profile over `out`. False with a message on bad input; `out` is then unchanged.
  static bool FromFile(const std::string& path, DeviceProfile& out, std::string& error);
  static bool FromJsonText(const std::string& text, DeviceProfile& out, std::string& error);
  // Applies some of the profile's keys over this profile, as a profile or a flag does: reads
  // them, keeps the locale, language and country in step, and checks the result. False with
  // a message, and nothing changed, when a value is wrong.
  bool Apply(const nlohmann::json& keys, std::string& error);
};

// "ko-kr", "ko_KR.UTF-8" -> language "ko", country "KR"; false when it is not a locale.
bool SplitLocale(std::string_view locale, std::string& language, std::string& country);

}  // namespace platform
