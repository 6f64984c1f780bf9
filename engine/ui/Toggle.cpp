/*
 * Keeps the mark graphic's enabled flag in step with `isOn`, and notifies listeners only when the
 * value really changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

PD_COMPONENT(Toggle);

void Toggle::ShowMark() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::Start() {
  ShowMark();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowMark();
}

// The early return lets a listener set the same value again without starting a loop.
void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn);
}

}  // namespace engine
