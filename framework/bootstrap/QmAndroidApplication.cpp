/*
 * Answers the framework's questions about the device through the platform facades. Awake fetches
 * the context, data path and intent; Start then takes the deep link from that intent and probes
 * the navigation bar, so it relies on Awake having run. Each return to the foreground reads the
 * intent again. Permission queries share one table that maps the framework's permissions to
 * Android's names.
 */
#include "framework/bootstrap/QmAndroidApplication.h"

#include <limits>
#include <optional>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "framework/bootstrap/AndroidPermissionString.h"
#include "framework/native/QmNativePopupController.h"
#include "platform/Platform.h"

PD_COMPONENT(QmAndroidApplication);

namespace {

struct AndroidPermission {
  const char* name;
  const char* denialMessageKey;  // shown before asking again; may be none
};

// Gives nullopt for a permission without an entry here, which callers must check before using the
// name.
std::optional<AndroidPermission> ToAndroid(QmPermissionDefine d) {
  switch (d) {
    case QmPermissionDefine::Camera:
      return AndroidPermission{AndroidPermissionString::Camera, "camer_permission_denied"};
    case QmPermissionDefine::Mic:
      return AndroidPermission{AndroidPermissionString::Mic, nullptr};
    case QmPermissionDefine::StorageWrite:
      return AndroidPermission{AndroidPermissionString::StorageWrite, nullptr};
    case QmPermissionDefine::StorageRead:
      return AndroidPermission{AndroidPermissionString::StorageRead, nullptr};
    default:
      return std::nullopt;
  }
}

}  // namespace

void QmAndroidApplication::Awake() {
  ServiceSingleton<QmAndroidApplication>::Awake();
  auto& activity = platform::Platform::Get().activity();
  appContext = activity.GetApplicationContext();
  dataPath = engine::Application::persistentDataPath() + "/DLC/gals/";
  intent = activity.GetIntent();
}

void QmAndroidApplication::Start() {
  deepLinkURL = intent.dataString;
  ProbeNavigationBar();
}

void QmAndroidApplication::ProbeNavigationBar() {
  auto& res = platform::Platform::Get().androidResources();
  const int show = res.GetIdentifier("config_showNavigationBar", "bool", "android");
  // Identifier 0 means that Android has no such resource. In that case, or when the bar is
  // switched off, the height keeps its initial 0.
  if (show == 0 || !res.GetBoolean(show)) return;
  const int height = res.GetIdentifier("navigation_bar_height", "dimen", "android");
  if (height != 0) nSoftNaviHeight = res.GetDimensionPixelSize(height);
}

void QmAndroidApplication::OnApplicationPause(bool pause) {
  if (pause) return;
  intent = platform::Platform::Get().activity().GetIntent();
  deepLinkURL = intent.dataString;
}

// `result` may run before this returns, when the permission is already granted, or later, once the
// user has answered. It is not called for Notification or for a permission without an Android
// name.
void QmAndroidApplication::PermissionCheck(QmPermissionDefine permissionDefine,
                                           std::function<void(bool)> result) {
  if (permissionDefine == QmPermissionDefine::Notification) return;
  auto permission = ToAndroid(permissionDefine);
  if (!permission) {
    engine::Log::Info("[Debug] No Android permission for " +
                      std::to_string(static_cast<int>(permissionDefine)));
    return;
  }
  auto& permissions = platform::Platform::Get().permissions();
  if (permissions.Check(permission->name) == platform::RuntimePermissionState::Granted) {
    if (result) result(true);
    return;
  }
  const std::string name = permission->name;
  // The name and callback are captured by value because the popup may run this after the function
  // has returned.
  auto request = [name, result] {
    platform::Platform::Get().permissions().Request(name, [result](bool granted) {
      if (result) result(granted);
    });
  };
  if (!permission->denialMessageKey) {
    request();
    return;
  }
  // With a message to show first, the system request is handed to the popup as a callback instead
  // of being made here.
  auto& texts = platform::Platform::Get().localization();
  QmNativePopupController::ShowPopupCustom("Message", texts.Text(permission->denialMessageKey),
                                           texts.Text("alert_button_ok"), std::nullopt, request,
                                           {});
}

bool QmAndroidApplication::IsPermission(QmPermissionDefine permissionDefine) {
  auto permission = ToAndroid(permissionDefine);
  // A permission without an Android name counts as not granted.
  return permission && platform::Platform::Get().permissions().Check(permission->name) ==
                           platform::RuntimePermissionState::Granted;
}

bool QmAndroidApplication::IsTestModeNonMessage() {
  return platform::Platform::Get().testModeSwitch().IsTestMode(appContext);
}

bool QmAndroidApplication::IsTestMode() {
  const bool testMode = IsTestModeNonMessage();
  // The toast is kept out of IsTestModeNonMessage so that code can ask without showing anything.
  if (testMode) QmNativePopupController::ShowToast(kTestModeToast, false);
  return testMode;
}

bool QmAndroidApplication::CheckAvailableStorageSpace(uint64_t checkSize) {
  const uint64_t free = platform::Platform::Get().storage().DataDirectoryFreeBytes();
  // Twice a request this large does not fit in 64 bits, and no disk has that much.
  if (checkSize > std::numeric_limits<uint64_t>::max() / 2) return false;
  // The comparison is strict: for 100 bytes, 200 free are refused and 201 are enough.
  return free > 2 * checkSize;
}
