/*
 * Reaches runtime permissions by two separate paths. The first goes through one lazily created
 * scene object that survives scene loads, which gives the request coroutine a host and a focus
 * flag to watch. The second turns a framework flag into an Android permission name and hands it
 * straight to the platform. Checks and requests on the first path depend on the backend that
 * Instance() creates.
 */
#include "account/permission/QmPermissionOperator.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/bootstrap/AndroidPermissionString.h"
#include "platform/Platform.h"

PD_COMPONENT(QmPermissionOperator);

QmPermissionOperator* QmPermissionOperator::Instance() {
  // permissionObj alone decides whether to build; instance and qmPermission are filled in the same
  // pass.
  if (!permissionObj.get()) {
    auto& engine = engine::Engine::Current();
    engine::GameObject* obj = engine.CreateObject("PermissionObj", nullptr);
    instance = obj->AddComponent<QmPermissionOperator>();
    qmPermission = std::make_unique<QmAndroidPermission>();
    engine.DontDestroyOnLoad(obj);
    permissionObj = obj;
  }
  return instance.get();
}

engine::Routine QmPermissionOperator::corPermissionRequest(PermissionType type) {
  if (!qmPermission) {
    engine::Log::Info("[Debug] null");
    co_return;
  }
  // The coroutine receives the address of focused_, which OnApplicationFocus keeps current, so
  // this component has to outlive the request.
  co_await StartRoutine(qmPermission->corRequestPermission(type, &focused_),
                        "corRequestPermission");
}

PermissionState QmPermissionOperator::CheckPermission(PermissionType type) {
  // Until Instance() has run there is no backend to ask, and the answer falls back to ShouldAsk.
  if (!qmPermission) return PermissionState::ShouldAsk;
  return qmPermission->CheckPermission(type);
}

void QmPermissionAnnounceManager::RequestPermissionAndroid(QmPermissionDefine define) {
  const char* name = nullptr;
  switch (define) {
    case QmPermissionDefine::Camera:
      name = AndroidPermissionString::Camera;
      break;
    case QmPermissionDefine::Mic:
      name = AndroidPermissionString::Mic;
      break;
    case QmPermissionDefine::StorageWrite:
      name = AndroidPermissionString::StorageWrite;
      break;
    case QmPermissionDefine::StorageRead:
      name = AndroidPermissionString::StorageRead;
      break;
    default:
      return;
  }
  platform::Platform::Get().permissions().Request(name, {});
}
