/*
 * Button handlers for two popups: the event popup needs the patch data and so runs as a routine,
 * while the sample message is built and shown in one call.
 */
#include "scenes/PopupShowcase.h"

#include "account/SimplePopupManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "framework/event/QmEventPopupModule.h"
#include "framework/patcher/QmPatchDataContainer.h"
#include "framework/patcher/QmPatcherModule.h"

PD_COMPONENT(PopupShowcase);

void PopupShowcase::OnShowEventPopup() {
  // Taps made while the patch step is awaited are dropped, or each would start another
  // QmPatchInit.
  if (fetching_) return;
  StartRoutine(ShowEventPopup(), "PopupShowcase.ShowEventPopup");
}

engine::Routine PopupShowcase::ShowEventPopup() {
  if (!QmPatchDataContainer::joEventListData) {
    // Started straight into this scene: the patch step has not run yet.
    fetching_ = true;
    co_await QmPatcherModule::QmPatchInit();
    fetching_ = false;
  }
  // Takes the module an earlier tap added, so repeated taps don't stack components on this object.
  auto* module = gameObject()->GetComponent<QmEventPopupModule>();
  if (!module) module = gameObject()->AddComponent<QmEventPopupModule>();
  module->ShowPopup();
}

void PopupShowcase::OnShowSimplePopup() {
  SimplePopupManager* popup = SimplePopupManager::Instance();
  if (!popup) {
    engine::Log::Error("[Error] No SimplePopupManager in this scene");
    return;
  }
  popup->CreatePopup("Case closed!\\nThe thief is behind bars.", {1, 1, 1, 1},
                     {0.13f, 0.33f, 0.62f, 1});
  popup->AddButton("Hooray!", {0.13f, 0.33f, 0.62f, 1}, {1, 0.85f, 0.3f, 1}, [] {});
  popup->AddButton("Again", [] {});
  popup->ShowPopup();
}
