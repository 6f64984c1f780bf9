#pragma once
#include <string>

#include "engine/Routine.h"

enum class PermissionType { Camera = 0, Mic = 1, Storage = 2, ATT = 3 };
enum class PermissionState { Denied = 0, Granted = 1, ShouldAsk = 2 };

// The store key of a permission's own record: the member's name.
const char* PermissionKey(PermissionType type);

// Asks for a permission and tells its state.
class QmPermission {
 public:
  virtual ~QmPermission() = default;
  // `focused` reads whether the app has the input focus (the system's question has closed);
  // it belongs to the routine's owner, so it outlives the routine.
  virtual engine::Routine corRequestPermission(PermissionType type, const bool* focused) = 0;
  virtual PermissionState CheckPermission(PermissionType type) = 0;
};

// On the runtime-permission plug-in. Once asked, a permission that is still not granted
// answers Denied instead of ShouldAsk.
class QmAndroidPermission : public QmPermission {
 public:
  engine::Routine corRequestPermission(PermissionType type, const bool* focused) override;
  PermissionState CheckPermission(PermissionType type) override;

  // The Android name being handled; empty when none.
  std::string p;

 private:
  void SetName(PermissionType type);
};
