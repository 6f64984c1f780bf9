/*
 * Reduces the hover and press flags, together with whether the control is interactable, to one
 * state, and tints the target graphic for it. Pointer events change the flags and call Refresh;
 * LateUpdate calls it again each frame for changes that come without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

// The order is the precedence: disabled hides a press, and a press hides the hover.
Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::ApplyState(State s) {
  Graphic* g = target();
  if (!g) return;
  switch (s) {
    case State::Normal:
      g->stateTint = normalColor;
      break;
    case State::Highlighted:
      g->stateTint = highlightedColor;
      break;
    case State::Pressed:
      g->stateTint = pressedColor;
      break;
    case State::Disabled:
      g->stateTint = disabledColor;
      break;
  }
}

// Writes only when the state changes, so a colour edited at run time shows at the next change or
// enable.
void Selectable::Refresh() {
  const State s = state();
  if (appliedOnce_ && s == applied_) return;
  applied_ = s;
  appliedOnce_ = true;
  ApplyState(s);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  // Kept even while not interactable, so the control shows its highlight at once if it becomes
  // interactable under the pointer.
  hovered_ = true;
  Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  Refresh();
}

void Selectable::OnEnable() {
  appliedOnce_ = false;
  Refresh();
}

void Selectable::OnDisable() {
  pressed_ = hovered_ = false;
  // Set directly, not through Refresh, so no hover or press tint stays behind.
  if (Graphic* g = target()) g->stateTint = normalColor;
  appliedOnce_ = false;
}

// Interactable can change from code or a canvas group at any time.
void Selectable::LateUpdate() {
  Refresh();
}

}  // namespace engine
