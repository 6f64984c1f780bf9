/*
 * Runs the board's single state: each frame Idle makes the popup object match isShownPopup, which
 * Trophy::OnClick sets for a locked trophy.
 */
#include "minigames/award/AwardSceneManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "framework/analytics/QmAnalyticsManager.h"

PD_COMPONENT(AwardSceneManager);

engine::Routine AwardSceneManager::StateRoutine(GameState state) {
  switch (state) {
    case GameState::Idle:
      return Idle();
  }
  return {};
}

engine::Routine AwardSceneManager::Idle() {
  QmAnalyticsManager::SetScreenView("AwardScene");
  while (!isNewState) {
    if (isShownPopup)
      OnShowAwardPopup();
    else
      OnDismissAwardPopup();
    co_await engine::NextFrame();
  }
}

void AwardSceneManager::OnShowAwardPopup() {
  if (auto* p = popupObject.get(); p && !p->activeSelf()) p->SetActive(true);
}

void AwardSceneManager::OnDismissAwardPopup() {
  if (auto* p = popupObject.get(); p && p->activeSelf()) p->SetActive(false);
  // Without this the next pass of Idle would see the request still set and open the popup again.
  isShownPopup = false;
}
