/*
 * Assembles the device services the engine's code asks for and carries them through each frame.
 * The constructor fills parts_, one slot per interface, and CollectFrameParts then picks out the
 * objects that are engine systems too, which BeginFrame, Draw and EndFrame call in turn. Both
 * Install overloads reuse a platform the engine already has, and Get goes through them, while Find
 * only looks.
 */
#include "platform/Platform.h"

#include <algorithm>
#include <cstdlib>

#include "platform/DesktopUrlOpener.h"
#include "platform/DialogOverlay.h"
#include "platform/SimulatedAndroid.h"
#include "platform/SimulatedLocalNotifications.h"
#include "platform/SimulatedRuntimePermissions.h"
#include "platform/TermTableLocalization.h"
#include "platform/ToastOverlay.h"
#include "platform/account/ZibboIDPlugin.h"

namespace platform {
namespace {

// Windowed runs open links in the browser; headless runs, and runs told so, only record them.
DesktopUrlOpener::Mode OpenerMode(const engine::Engine& engine) {
  // Unset, empty and "0" all leave the browser on; another value turns it off. A headless run
  // records whatever the variable says.
  const char* noBrowser = std::getenv("PD_NO_BROWSER");
  if (engine.config().headless || (noBrowser && *noBrowser && std::string(noBrowser) != "0"))
    return DesktopUrlOpener::Mode::RecordOnly;
  return DesktopUrlOpener::Mode::Launch;
}

}  // namespace

// The objects made here receive *this while the slots of parts_ are still null, and Part
// dereferences its slot unchecked. Their constructors must therefore not ask the platform for a
// part.
Platform::Platform(engine::Engine& engine, DeviceProfile device) : device_(std::move(device)) {
  auto android = std::make_shared<SimulatedAndroid>(engine, *this);
  auto urls = std::make_shared<DesktopUrlOpener>(OpenerMode(engine));
  // Each overlay adds its draw step as it is made: the account plug-in's pages first, then the
  // dialogs, then the toasts, so they stack as on a phone.
  accountPlugin_ = std::make_shared<ZibboIDPlugin>(engine, *this);
  auto dialogs = std::make_shared<DialogOverlay>(engine);
  // Has to wait until the dialogs exist: the plug-in is made before them for the drawing order,
  // yet its input hooks follow theirs.
  accountPlugin_->ChainInput();
  // One object fills these seven slots, so they share its state; Set can still replace them one by
  // one.
  std::get<std::shared_ptr<IDeviceLocale>>(parts_) = android;
  std::get<std::shared_ptr<IBuildVersion>>(parts_) = android;
  std::get<std::shared_ptr<IStorageStats>>(parts_) = android;
  std::get<std::shared_ptr<IPackageManager>>(parts_) = android;
  std::get<std::shared_ptr<IAndroidResources>>(parts_) = android;
  std::get<std::shared_ptr<IActivity>>(parts_) = android;
  std::get<std::shared_ptr<ITestModeSwitch>>(parts_) = android;
  std::get<std::shared_ptr<IToastPlugin>>(parts_) =
      std::make_shared<ToastOverlay>(engine, uiThread_);
  std::get<std::shared_ptr<INativeDialogPlugin>>(parts_) = dialogs;
  std::get<std::shared_ptr<IUrlOpener>>(parts_) = urls;
  std::get<std::shared_ptr<IRuntimePermissions>>(parts_) =
      std::make_shared<SimulatedRuntimePermissions>(engine, *this);
  std::get<std::shared_ptr<ILocalization>>(parts_) =
      std::make_shared<TermTableLocalization>(engine);
  std::get<std::shared_ptr<ILocalNotifications>>(parts_) =
      std::make_shared<SimulatedLocalNotifications>();
  // Needs every slot filled, because it looks only at what parts_ holds at this moment.
  CollectFrameParts();
}

Platform::~Platform() = default;

Platform& Platform::Install(engine::Engine& engine) {
  if (auto* p = engine.GetSystem<Platform>()) return *p;
  DeviceProfile device;
  // Copies just the DeviceInfo part; the remaining profile fields keep their defaults.
  static_cast<engine::DeviceInfo&>(device) = engine.device();
  return Install(engine, std::move(device));
}

Platform& Platform::Install(engine::Engine& engine, DeviceProfile device) {
  // Comes before the platform is made, so its parts already see the new device when they are
  // constructed, and before `device` is moved from below.
  engine.device() = device;
  if (auto* p = engine.GetSystem<Platform>()) {
    p->device_ = std::move(device);
    return *p;
  }
  auto p = std::make_shared<Platform>(engine, std::move(device));
  // Taken before the pointer is moved into the engine, which leaves `p` null.
  Platform& ref = *p;
  engine.AddSystem(std::move(p));
  return ref;
}

Platform* Platform::Find() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().GetSystem<Platform>() : nullptr;
}

Platform& Platform::Get() {
  return Install(engine::Engine::Current());
}

void Platform::CollectFrameParts() {
  frameParts_.clear();
  std::apply(
      [&](auto&... part) {
        auto add = [&](const auto& p) {
          // An object may sit in several slots; without the search it would begin, draw and end
          // once per slot in the same frame. The list follows the order of the slots.
          if (auto s = std::dynamic_pointer_cast<engine::EngineSystem>(p);
              s && std::find(frameParts_.begin(), frameParts_.end(), s) == frameParts_.end())
            frameParts_.push_back(std::move(s));
        };
        (add(part), ...);
      },
      parts_);
}

SimulatedAndroid* Platform::simulatedAndroid() {
  // The cast yields null once Set has put another kind of object in the slot. Only the activity
  // slot is asked, whatever the other slots of the simulated device hold.
  return dynamic_cast<SimulatedAndroid*>(&activity());
}
ToastOverlay* Platform::toastOverlay() {
  return dynamic_cast<ToastOverlay*>(&toasts());
}
DialogOverlay* Platform::dialogOverlay() {
  return dynamic_cast<DialogOverlay*>(&dialogs());
}
DesktopUrlOpener* Platform::desktopUrlOpener() {
  return dynamic_cast<DesktopUrlOpener*>(&urls());
}

bool Platform::PressDialogButton(std::string_view label) {
  auto* d = dialogOverlay();
  return d && d->Press(label);
}

void Platform::BeginFrame() {
  for (auto& p : frameParts_) p->BeginFrame();
  // Tasks posted from other threads run here, after the parts have begun their frame and before
  // anything is drawn.
  uiThread_.Drain();
  // The plug-in has no slot in parts_, so the loop above does not reach it.
  if (accountPlugin_) accountPlugin_->BeginFrame();
  prepareAhead_.RunOne();
}

void Platform::Draw() {
  for (auto& p : frameParts_) p->Draw();
}

void Platform::EndFrame() {
  for (auto& p : frameParts_) p->EndFrame();
}

}  // namespace platform
