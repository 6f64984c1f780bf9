#pragma once
#include <string>

namespace platform {

// The device's default locale (java.util.Locale.getDefault() on Android).
class IDeviceLocale {
 public:
  virtual ~IDeviceLocale() = default;
  // Upper-case region, "KR"; may be empty.
  virtual std::string GetCountry() = 0;
  // Language as the platform reports it, "ko"; legacy codes such as "iw" and "in" unchanged.
  virtual std::string GetLanguage() = 0;
};

}  // namespace platform
