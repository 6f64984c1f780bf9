#include "account/zid/SettingsPopupButton.h"

#include "account/zid/QmZIDInfoPopup.h"
#include "account/zid/QmZIDWrapper.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

PD_COMPONENT(SettingsPopupButton);

void SettingsPopupButton::Awake() {
  if (auto* b = gameObject()->GetComponent<engine::Button>())
    b->onClick.AddListener(withGate ? &SettingsPopupButton::OnClickInfo : &OpenPopup);
}

void SettingsPopupButton::Start() {
  StartRoutine(PreparePopup(), "SettingsPopupButton.PreparePopup");
}

engine::Routine SettingsPopupButton::PreparePopup() {
  // Once the menu is up: its own first frames stay as light as they were.
  co_await engine::WaitForSeconds(0.5f);
  QmZIDInfoPopup::Prepare();
}

void SettingsPopupButton::OpenPopup() {
  // One popup at a time.
  if (!engine::Engine::Current().FindObjectOfType<QmZIDInfoPopup>()) QmZIDInfoPopup::Open();
}

void SettingsPopupButton::OnClickInfo() {
  QmZIDWrapper::OpenParentalGate([](bool passed) {
    if (passed) OpenPopup();
  });
}
