#pragma once

// Android's names of the permissions the app asks for.
class AndroidPermissionString {
 public:
  static constexpr const char* Camera = "android.permission.CAMERA";
  static constexpr const char* StorageWrite = "android.permission.WRITE_EXTERNAL_STORAGE";
  static constexpr const char* StorageRead = "android.permission.READ_EXTERNAL_STORAGE";
  static constexpr const char* Mic = "android.permission.RECORD_AUDIO";
};
