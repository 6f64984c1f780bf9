#pragma once
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Math.h"

namespace engine {

// What the engine itself reads of the device: the screen, the platform and language its
// facades report (and the fonts follow), whether the network is there at all. The rest of
// what a phone tells about itself is the platform layer's.
struct DeviceInfo {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string language = "en";  // as the platform reports it ("iw", "in" kept as they are)
  SystemLanguage systemLanguage = SystemLanguage::English;
  std::string model = "Desktop";
  std::string deviceName = "Desktop";
  std::string operatingSystem = "Android OS 13";
  std::string uniqueIdentifier;  // empty: made once per install in the data folder
  int screenWidth = 1280;
  int screenHeight = 720;
  float dpi = 320;
  std::optional<Rect> safeArea;  // defaults to the whole screen
  bool networkAvailable = true;  // false: an offline device (airplane mode, no Wi-Fi)

  Rect SafeArea() const {
    return safeArea.value_or(
        Rect{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
  }
};

}  // namespace engine
