#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Math.h"

namespace engine {

// What the device is: read from a JSON profile or flags, defaulting to the host.
struct DeviceProfile {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string country = "US";   // as the platform reports it
  std::string language = "en";  // as the platform reports it ("iw", "in" kept as they are)
  std::string locale = "en_US";
  SystemLanguage systemLanguage = SystemLanguage::English;
  std::string osRelease = "13";
  int sdkInt = 33;
  std::string model = "Desktop";
  std::string deviceName = "Desktop";
  std::string operatingSystem = "Android OS 13";
  int screenWidth = 1280;
  int screenHeight = 720;
  float dpi = 320;
  std::optional<Rect> safeArea;  // defaults to the whole screen
  bool hasNavigationBar = false;
  int navigationBarHeight = 0;
  bool testMode = false;
  bool networkAvailable = true;  // false: an offline device (airplane mode, no Wi-Fi)
  long long freeBytes = -1;      // -1: ask the file system
  std::vector<std::string> installedSchemes;
  std::string deepLink;
  std::map<std::string, std::string> permissions;  // name -> "granted" | "denied" | ...
  std::map<std::string, std::string> extra;        // anything else a stand-in wants

  Rect SafeArea() const;

  // The host's locale and screen, simulated as an Android device.
  static DeviceProfile FromHost();
  // Reads a JSON profile over the host defaults. Returns false with a message on bad input.
  static bool FromFile(const std::string& path, DeviceProfile& out, std::string& error);
  static bool FromJsonText(const std::string& text, DeviceProfile& out, std::string& error);
};

}  // namespace engine
