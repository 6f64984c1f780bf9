/*
 * Answers permission checks from the device profile and turns a request into a native dialog. An
 * already granted permission is answered at once; otherwise the engine loses focus, and either
 * button stores the answer, gives the focus back and calls the caller, in that order.
 */
#include "platform/SimulatedRuntimePermissions.h"

#include "engine/Application.h"
#include "platform/Platform.h"

namespace platform {
namespace {

std::string Purpose(const std::string& permission) {
  if (permission == "android.permission.CAMERA") return "take pictures and record video";
  if (permission == "android.permission.RECORD_AUDIO") return "record audio";
  if (permission == "android.permission.WRITE_EXTERNAL_STORAGE" ||
      permission == "android.permission.READ_EXTERNAL_STORAGE")
    return "access photos and media on your device";
  return "use " + permission;
}

}  // namespace

RuntimePermissionState SimulatedRuntimePermissions::Check(const std::string& permission) {
  const auto& p = platform_.device().permissions;
  auto it = p.find(permission);
  if (it == p.end()) return RuntimePermissionState::ShouldAsk;
  if (it->second == "granted") return RuntimePermissionState::Granted;
  if (it->second == "denied") return RuntimePermissionState::Denied;
  return RuntimePermissionState::ShouldAsk;
}

void SimulatedRuntimePermissions::Request(const std::string& permission,
                                          std::function<void(bool)> answer) {
  // A stored denial does not stop here: the question is shown again and the new answer replaces
  // the old one.
  if (Check(permission) == RuntimePermissionState::Granted) {
    if (answer) answer(true);
    return;
  }
  // Holds its own copies of the permission and callback, since a button can run it after Request
  // has returned.
  auto decide = [this, permission, answer](bool granted) {
    platform_.device().permissions[permission] = granted ? "granted" : "denied";
    engine_.SendFocus(true);
    if (answer) answer(granted);
  };
  engine_.SendFocus(false);
  platform_.dialogs().ShowDialog(
      "", "Allow " + engine::Application::productName() + " to " + Purpose(permission) + "?",
      kAllow, kDeny, [decide] { decide(true); }, [decide] { decide(false); });
}

}  // namespace platform
