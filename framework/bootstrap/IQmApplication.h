#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/bootstrap/QmPermissionDefine.h"

// What the framework asks of the platform it runs on.
class IQmApplication {
 public:
  virtual ~IQmApplication() = default;
  virtual std::string GetDataPath() = 0;
  virtual void PermissionCheck(QmPermissionDefine permissionDefine,
                               std::function<void(bool)> result) = 0;
  virtual bool IsPermission(QmPermissionDefine permissionDefine) = 0;
  virtual bool IsTestMode() = 0;
  virtual bool IsTestModeNonMessage() = 0;
  virtual std::string GetDeeplinkURL() = 0;
  // True only when the free space is more than twice `checkSize` bytes.
  virtual bool CheckAvailableStorageSpace(uint64_t checkSize) = 0;
};
