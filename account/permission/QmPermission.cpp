/*
 * Combines the system's permission state with a stored record of whether the app has already
 * asked. CheckPermission consults the system first and the record second. corRequestPermission
 * shows the system's question, waits for it to close and then writes the record. Both set the
 * shared field p to the Android name before using it.
 */
#include "account/permission/QmPermission.h"

#include "engine/SettingsStore.h"
#include "framework/bootstrap/AndroidPermissionString.h"
#include "platform/Platform.h"

namespace {

// The default for a missing record. A finished request writes 0 instead, which means asked and
// says nothing of the answer.
constexpr int kNotAsked = 2;

bool Granted(const std::string& name) {
  // An empty name counts as not granted and never reaches the platform's check.
  return !name.empty() && platform::Platform::Get().permissions().Check(name) ==
                              platform::RuntimePermissionState::Granted;
}

}  // namespace

const char* PermissionKey(PermissionType type) {
  switch (type) {
    case PermissionType::Camera:
      return "Camera";
    case PermissionType::Mic:
      return "Mic";
    case PermissionType::Storage:
      return "Storage";
    case PermissionType::ATT:
      return "ATT";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "ATT";
}

void QmAndroidPermission::SetName(PermissionType type) {
  switch (type) {
    case PermissionType::Camera:
      p = AndroidPermissionString::Camera;
      break;
    case PermissionType::Mic:
      p = AndroidPermissionString::Mic;
      break;
    case PermissionType::Storage:
      p = AndroidPermissionString::StorageWrite;
      break;
    case PermissionType::ATT:
      break;  // no Android permission: the last name stays
  }
}

PermissionState QmAndroidPermission::CheckPermission(PermissionType type) {
  SetName(type);
  // The system's word comes before the record, so a permission granted later in the device
  // settings reads Granted even though 0 is stored.
  if (Granted(p)) return PermissionState::Granted;
  return engine::Prefs::GetInt(PermissionKey(type), kNotAsked) == kNotAsked
             ? PermissionState::ShouldAsk
             : PermissionState::Denied;
}

engine::Routine QmAndroidPermission::corRequestPermission(PermissionType type,
                                                          const bool* focused) {
  SetName(type);
  if (!p.empty() && !Granted(p)) {
    platform::Platform::Get().permissions().Request(p, {});
    // Gives the question time to take the focus. Without the pause, the next wait could find the
    // focus still held and end at once.
    co_await engine::WaitForSeconds(0.2);
    // A null pointer ends this wait at its first test, leaving just the pause above.
    co_await engine::WaitUntil([focused] { return !focused || *focused; });
  }
  p.clear();
  // Written also when no question was shown. After a refused Camera request the record reads 0
  // rather than 2, so CheckPermission answers Denied.
  engine::Prefs::SetInt(PermissionKey(type), 0);
  engine::Prefs::Save();
}
