#pragma once
#include <string>

#include "engine/Engine.h"
#include "platform/IRuntimePermissions.h"

namespace platform {

class Platform;

// Runtime permissions kept in the device profile's "permissions" ("granted", "denied",
// anything else or absent: not asked yet). A request shows the system's question as a native
// dialog with "Allow" and "Don't allow"; while it is up the app has lost the input focus.
class SimulatedRuntimePermissions : public IRuntimePermissions {
 public:
  static constexpr const char* kAllow = "Allow";
  static constexpr const char* kDeny = "Don't allow";

  SimulatedRuntimePermissions(engine::Engine& engine, Platform& platform)
      : engine_(engine), platform_(platform) {}

  RuntimePermissionState Check(const std::string& permission) override;
  void Request(const std::string& permission, std::function<void(bool)> answer) override;

 private:
  engine::Engine& engine_;
  Platform& platform_;
};

}  // namespace platform
