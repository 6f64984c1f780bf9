#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/IActivity.h"
#include "platform/IAndroidResources.h"
#include "platform/IBuildVersion.h"
#include "platform/IDeviceLocale.h"
#include "platform/IPackageManager.h"
#include "platform/IStorageStats.h"
#include "platform/ITestModeSwitch.h"

namespace platform {

class Platform;

// The Android calls the game makes, answered from the running engine's device profile, so a
// test or a flag that changes the profile changes the answers at once.
//
// Profile "extra" keys it reads: "testModeSwitch": "missing" (the switch is not on the device),
// "missingResources": comma-separated platform resource names the device lacks.
class SimulatedAndroid : public IDeviceLocale,
                         public IBuildVersion,
                         public IStorageStats,
                         public IPackageManager,
                         public IAndroidResources,
                         public IActivity,
                         public ITestModeSwitch {
 public:
  SimulatedAndroid(engine::Engine& engine, Platform& platform)
      : engine_(engine), platform_(platform) {}

  std::string GetCountry() override;
  std::string GetLanguage() override;

  std::string Release() override;
  int SdkInt() override;

  // The profile's "freeBytes", else statvfs of the engine's data folder.
  uint64_t DataDirectoryFreeBytes() override;

  // The browser answers http and https, the store app market links; the profile's
  // "installedSchemes" list the other apps.
  size_t QueryViewActivities(const std::string& uri) override;
  void StartViewActivity(const std::string& uri) override;
  // Apps started for a scheme that is not the browser's or the store's, oldest first.
  const std::vector<std::string>& startedApps() const { return startedApps_; }

  int GetIdentifier(const std::string& name, const std::string& type,
                    const std::string& package) override;
  bool GetBoolean(int id) override;
  int GetDimensionPixelSize(int id) override;

  Intent GetIntent() override;
  ApplicationContext GetApplicationContext() override;
  void RunOnUiThread(std::function<void()> task) override;

  bool IsTestMode(const ApplicationContext& context) override;

 private:
  bool Lacks(const std::string& resourceName) const;

  engine::Engine& engine_;
  Platform& platform_;
  std::vector<std::string> startedApps_;
};

}  // namespace platform
