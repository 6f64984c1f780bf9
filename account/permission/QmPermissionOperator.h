#pragma once
#include <memory>

#include "account/permission/QmPermission.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/bootstrap/QmPermissionDefine.h"

// The persistent object through which scenes ask for permissions.
class QmPermissionOperator : public engine::Component {
 public:
  static inline std::unique_ptr<QmPermission> qmPermission;
  static inline engine::Ref<engine::GameObject> permissionObj;
  static inline engine::Ref<QmPermissionOperator> instance;

  // Creates "PermissionObj" (kept across scene loads) on first use.
  static QmPermissionOperator* Instance();

  // Runs the request on this object and ends with it.
  engine::Routine corPermissionRequest(PermissionType type);
  PermissionState CheckPermission(PermissionType type);

  void OnApplicationFocus(bool focus) override { focused_ = focus; }

 private:
  bool focused_ = true;
};

// Asks the runtime-permission plug-in directly, by the framework's permission flags.
class QmPermissionAnnounceManager {
 public:
  static void RequestPermissionAndroid(QmPermissionDefine define);
  static void RequestPermissionIOS(QmPermissionDefine) {}
};
