/*
 * Turns the action named in a popup link into the sign-in or sign-up page, and registers that
 * handler through the install slot.
 */
#include "account/zid/QmZIDEventPopupAction.h"

#include "account/zid/QmZIDWrapper.h"

void QmZIDEventPopupAction::RegistAction() {
  registered = &QmZIDEventPopupAction::ZIDAction;
  if (install) install(registered);
}

void QmZIDEventPopupAction::ZIDAction(const std::string& bindURL) {
  // A plain substring search, login first; a link with neither action is ignored.
  if (bindURL.find("action=loginpopup") != std::string::npos) {
    if (QmZIDWrapper::IsAvailable()) QmZIDWrapper::CallbackLogin(true);
  } else if (bindURL.find("action=signuppopup") != std::string::npos) {
    if (QmZIDWrapper::IsAvailable()) QmZIDWrapper::CallbackSignup(true);
  }
}
