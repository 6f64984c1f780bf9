#pragma once

#include "platform/IActivity.h"

namespace platform {

// The maker's device-side switch that puts a device into test mode.
class ITestModeSwitch {
 public:
  virtual ~ITestModeSwitch() = default;
  // Throws (as the Java bridge does) when the switch is not on the device.
  virtual bool IsTestMode(const ApplicationContext& context) = 0;
};

}  // namespace platform
