/*
 * Stands in for the Android object wherever QmApplication::Start finds another platform, so
 * callers of IQmApplication need no special case.
 */
#pragma once
#include <string>

#include "foundation/ServiceSingleton.h"
#include "framework/bootstrap/IQmApplication.h"

// The desktop build's platform object: fixed answers, nothing asked of a device.
class QmEditorApplication : public ServiceSingleton<QmEditorApplication>, public IQmApplication {
 public:
  std::string GetDataPath() override { return {}; }
  // The callback is not called; IsPermission gives the answer instead.
  void PermissionCheck(QmPermissionDefine, std::function<void(bool)>) override {}
  bool IsPermission(QmPermissionDefine) override { return true; }
  // Makes GetPatcherUrl use the test base.
  bool IsTestMode() override { return true; }
  bool IsTestModeNonMessage() override { return true; }
  std::string GetDeeplinkURL() override { return {}; }
  bool CheckAvailableStorageSpace(uint64_t) override { return true; }
};
