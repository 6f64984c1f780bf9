/*
 * A click only flips the requested flag; Update sees that it differs from the applied one and
 * swaps the sprites, so setting IsSelected from elsewhere works too.
 */
#include "foundation/UIOnOffButton.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"

PD_COMPONENT(UIOnOffButton);

void UIOnOffButton::Awake() {
  button = GetComponent<engine::Button>();
}

void UIOnOffButton::Update() {
  if (IsSelected == isSelected) return;
  if (auto* b = button.get()) {
    b->SetNormalSprite(
        engine::Asset<engine::Sprite>(IsSelected ? onNormalSprtie : offNormalSprtie));
    b->SetPressedSprite(
        engine::Asset<engine::Sprite>(IsSelected ? onPressedSprtie : offPressedSprtie));
  }
  isSelected = IsSelected;
}

void UIOnOffButton::OnClick() {
  if (!enabled()) return;
  engine::Button* b = button.get();
  // A disabled Button blocks the toggle; a missing one does not.
  if (!b || b->enabled()) IsSelected = !IsSelected;
}
