/*
 * Hands an opening action to the gate hook, where true means handed over, not yet opened, and can
 * clear all three hooks.
 */
#include "framework/event/QmEventPopupAction.h"

#include "engine/Log.h"

bool QmEventPopupAction::PassGateThen(const std::string& what, std::function<void()> open) {
  if (!leaveAppGate) {
    engine::Log::Info("[Debug] No parental gate to pass: " + what + " stays closed");
    return false;
  }
  leaveAppGate(std::move(open));
  return true;
}

void QmEventPopupAction::ResetForNewRun() {
  selfURLSchemeAction = nullptr;
  isSignedIn = nullptr;
  leaveAppGate = nullptr;
}
