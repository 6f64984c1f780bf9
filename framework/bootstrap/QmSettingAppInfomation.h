#pragma once
#include <optional>
#include <string>

#include "framework/bootstrap/QmProjectAppSettings.h"

enum class DeviceType { Phone = 0, Tablet = 1, Unknown = 2 };

// The app's build settings and what follows from them and the device: the device class, the
// store ids and the patcher's address.
class QmSettingAppInfomation {
 public:
  static constexpr const char* kRecordName = "QmSettingAppInfo";
  static constexpr const char* kServerPlaceholder = "{{server}}";
  static constexpr const char* kServerBaseVariable = "PD_SERVER_BASE";

  // The record, loaded on first use and kept for the rest of the run.
  static inline std::optional<QmProjectAppSettings> appSettings;
  static inline DeviceType deviceType = DeviceType::Unknown;
  static inline std::string patcherUrl;

  static const QmProjectAppSettings& Instance();
  // Decided on first use and kept, even if the screen turns.
  static DeviceType GetdeviceType();
  static std::string GetAppId();
  static std::string GetstoreId();
  // The version file's address: the test or production base, then "/<app id>_<phone|tablet>".
  static std::string GetPatcherUrl();
  static AndroidPlatform GetCurrentAndroidPlatform();

  // Where the maker's servers are: the device's "serverBase" (--server-base), else the
  // environment's PD_SERVER_BASE, else the record's "serverBase".
  static std::string ServerBase();
  // A deployment setting with "{{server}}" replaced by ServerBase().
  static std::string ResolveServerSetting(const std::string& value);
  static std::string GetPatcherBase(bool testServer);
  static std::string GetLogServerUrl();
  static std::string GetPushServerUrl();
  // Where the reachability probe connects, "host:port": the device's "reachabilityHost", else
  // the environment's PD_REACHABILITY_HOST, else the record's "reachabilityHost".
  static constexpr const char* kReachabilityVariable = "PD_REACHABILITY_HOST";
  static std::string GetReachabilityAddress();
  // Just the host name, also when the setting is a whole address.
  static std::string GetReachabilityHost();
};
