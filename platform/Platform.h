#pragma once
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "platform/DeviceProfile.h"
#include "platform/IActivity.h"
#include "platform/IAndroidResources.h"
#include "platform/IBuildVersion.h"
#include "platform/IDeviceLocale.h"
#include "platform/ILocalNotifications.h"
#include "platform/ILocalization.h"
#include "platform/INativeDialogPlugin.h"
#include "platform/IPackageManager.h"
#include "platform/IRuntimePermissions.h"
#include "platform/IStorageStats.h"
#include "platform/ITestModeSwitch.h"
#include "platform/IToastPlugin.h"
#include "platform/IUrlOpener.h"
#include "platform/JavaBridge.h"
#include "platform/PrepareAhead.h"
#include "platform/UiThreadQueue.h"

namespace platform {

class DesktopUrlOpener;
class DialogOverlay;
class SimulatedAndroid;
class ToastOverlay;
class ZibboIDPlugin;

// What the device and its plug-ins provide, for the running engine. It starts with the
// desktop stand-ins; an Android build (or a test) puts its own implementations in place with
// Set. It takes part in the frame: the UI thread's tasks run at the start of each frame.
// Get and the parts are for the main thread; uiThread().Post and toasts().Show may also be
// called from other threads.
class Platform : public engine::EngineSystem {
 public:
  Platform(engine::Engine& engine, DeviceProfile device);
  ~Platform() override;

  // Adds the platform to `engine` unless it has one. Call it right after making the engine:
  // a system added while the engine walks its systems would disturb that walk.
  // The device is a default phone with the screen and language the engine was configured with.
  static Platform& Install(engine::Engine& engine);
  // The device is `device`; the engine takes its screen, platform and language from it.
  static Platform& Install(engine::Engine& engine, DeviceProfile device);
  // The running engine's platform, installed on first use. Main thread only.
  static Platform& Get();
  // The running engine's platform if it has one; installs nothing, so other threads may ask.
  static Platform* Find();

  // What the simulated phone says of itself. The screen, platform and language are the
  // engine's (engine.device()), which follows the window; read them there.
  DeviceProfile& device() { return device_; }

  IDeviceLocale& locale() { return Part<IDeviceLocale>(); }
  IBuildVersion& build() { return Part<IBuildVersion>(); }
  IStorageStats& storage() { return Part<IStorageStats>(); }
  IPackageManager& packages() { return Part<IPackageManager>(); }
  IAndroidResources& androidResources() { return Part<IAndroidResources>(); }
  IActivity& activity() { return Part<IActivity>(); }
  ITestModeSwitch& testModeSwitch() { return Part<ITestModeSwitch>(); }
  IToastPlugin& toasts() { return Part<IToastPlugin>(); }
  INativeDialogPlugin& dialogs() { return Part<INativeDialogPlugin>(); }
  IUrlOpener& urls() { return Part<IUrlOpener>(); }
  IRuntimePermissions& permissions() { return Part<IRuntimePermissions>(); }
  ILocalization& localization() { return Part<ILocalization>(); }
  ILocalNotifications& notifications() { return Part<ILocalNotifications>(); }
  UiThreadQueue& uiThread() { return uiThread_; }
  // Caches filled a piece per frame ahead of the popups and pages that need them.
  PrepareAhead& prepareAhead() { return prepareAhead_; }
  // The Java classes the device offers (the account plug-in's among them).
  JavaBridge& java() { return java_; }
  // The account plug-in stand-in; none where a real one answers through the bridge.
  ZibboIDPlugin* accountPlugin() { return accountPlugin_.get(); }

  template <class I>
  void Set(std::shared_ptr<I> implementation) {
    if (!implementation) return;
    std::get<std::shared_ptr<I>>(parts_) = std::move(implementation);
    CollectFrameParts();
  }

  // The desktop stand-ins, or none once replaced.
  SimulatedAndroid* simulatedAndroid();
  ToastOverlay* toastOverlay();
  DialogOverlay* dialogOverlay();
  DesktopUrlOpener* desktopUrlOpener();

  // Presses a button of the top native dialog by its label; false when there is none.
  bool PressDialogButton(std::string_view label);

  void BeginFrame() override;
  void Draw() override;
  void EndFrame() override;

 private:
  template <class I>
  I& Part() {
    return *std::get<std::shared_ptr<I>>(parts_);
  }
  void CollectFrameParts();

  DeviceProfile device_;
  UiThreadQueue uiThread_;
  PrepareAhead prepareAhead_;
  std::tuple<std::shared_ptr<IDeviceLocale>, std::shared_ptr<IBuildVersion>,
             std::shared_ptr<IStorageStats>, std::shared_ptr<IPackageManager>,
             std::shared_ptr<IAndroidResources>, std::shared_ptr<IActivity>,
             std::shared_ptr<ITestModeSwitch>, std::shared_ptr<IToastPlugin>,
             std::shared_ptr<INativeDialogPlugin>, std::shared_ptr<IUrlOpener>,
             std::shared_ptr<IRuntimePermissions>, std::shared_ptr<ILocalization>,
             std::shared_ptr<ILocalNotifications>>
      parts_;
  // The parts that also take part in the frame (toasts age, browser launchers are collected).
  std::vector<std::shared_ptr<engine::EngineSystem>> frameParts_;
  JavaBridge java_;
  // Last, so it goes first: it hands the input hooks back to the dialogs it follows.
  std::shared_ptr<ZibboIDPlugin> accountPlugin_;
};

}  // namespace platform
