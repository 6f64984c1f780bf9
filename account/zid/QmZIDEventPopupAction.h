#pragma once
#include <functional>
#include <string>

// Lets an event popup's link in the app's own scheme open the sign-in or sign-up page.
class QmZIDEventPopupAction {
 public:
  // Installs ZIDAction as the event popups' handler of the app's own links; the host runs it
  // once when the application loads. `install` receives the handler (the event-popup module's
  // class-wide slot); without one the handler is only kept here.
  static void RegistAction();
  static inline std::function<void(std::function<void(const std::string&)>)> install;
  static inline std::function<void(const std::string&)> registered;

  static void ZIDAction(const std::string& bindURL);
};
