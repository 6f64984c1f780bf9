#pragma once
#include <functional>
#include <string>

namespace platform {

enum class RuntimePermissionState { Denied = 0, Granted = 1, ShouldAsk = 2 };

// The runtime-permission plug-in, by Android permission name ("android.permission.CAMERA").
class IRuntimePermissions {
 public:
  virtual ~IRuntimePermissions() = default;
  virtual RuntimePermissionState Check(const std::string& permission) = 0;
  // Asks the user; `answer` gets whether it is granted, on the main thread, later.
  virtual void Request(const std::string& permission, std::function<void(bool)> answer) = 0;
};

}  // namespace platform
