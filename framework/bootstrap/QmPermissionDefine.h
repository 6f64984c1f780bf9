#pragma once

// The permissions the device facade can be asked about (flags).
enum class QmPermissionDefine {
  Camera = 1,
  Mic = 2,
  StorageWrite = 4,
  StorageRead = 8,
  Notification = 16,
  DeviceConnect = 32,
  Network = 64,
};
