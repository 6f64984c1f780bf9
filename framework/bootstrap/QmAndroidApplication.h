#pragma once
#include <string>

#include "foundation/ServiceSingleton.h"
#include "framework/bootstrap/IQmApplication.h"
#include "platform/IActivity.h"

// The framework's view of the Android device, through the platform's Android facades.
class QmAndroidApplication : public ServiceSingleton<QmAndroidApplication>, public IQmApplication {
 public:
  static constexpr const char* kTestModeToast = "Test mode for Android.";

  // The persistent data path followed by "/DLC/gals/".
  static inline std::string dataPath;
  // The data of the intent the app was (last) brought to the front with; empty when none.
  static inline std::string deepLinkURL;

  platform::ApplicationContext appContext;
  platform::Intent intent;
  // Height of the on-screen navigation bar in pixels; 0 when there is none.
  int nSoftNaviHeight = 0;

  void Awake() override;
  void Start() override;
  // A link that brings the app back to the front replaces the earlier one.
  void OnApplicationPause(bool pause) override;

  int GetNaviHeight() const { return nSoftNaviHeight; }

  std::string GetDataPath() override { return dataPath; }
  void PermissionCheck(QmPermissionDefine permissionDefine,
                       std::function<void(bool)> result) override;
  bool IsPermission(QmPermissionDefine permissionDefine) override;
  // Shows the short toast "Test mode for Android." each time it answers true.
  bool IsTestMode() override;
  bool IsTestModeNonMessage() override;
  std::string GetDeeplinkURL() override { return deepLinkURL; }
  bool CheckAvailableStorageSpace(uint64_t checkSize) override;

 private:
  void ProbeNavigationBar();
};
