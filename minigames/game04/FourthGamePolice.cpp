/*
 * Pairs each of the officer's poses with whether he can be picked up: Q turns his collider and
 * drag item on, the two idle poses turn the collider off.
 */
#include "minigames/game04/FourthGamePolice.h"

#include "engine/ComponentRegistry.h"

PD_COMPONENT(FourthGamePolice);

void FourthGamePolice::Awake() {
  animator = GetComponent<engine::Animator>();
  dragDropItem = GetComponent<UIDragDropDerivedItem>();
  boxCollider = GetComponent<engine::BoxCollider2D>();
}

void FourthGamePolice::OnAnimation_Idle() {
  // The drag item's interactable flag is left alone here, unlike in OnAnimation_Idle_With_Mag.
  if (auto* c = boxCollider.get()) c->SetEnabled(false);
  Trigger(AnimationState::Idle);
}

void FourthGamePolice::OnAnimation_Idle_With_Mag() {
  if (auto* item = dragDropItem.get()) item->interactable = false;
  if (auto* c = boxCollider.get()) c->SetEnabled(false);
  Trigger(AnimationState::Idle_With_Mag);
}

void FourthGamePolice::OnAnimation_Q() {
  if (auto* item = dragDropItem.get()) item->interactable = true;
  if (auto* c = boxCollider.get()) c->SetEnabled(true);
  Trigger(AnimationState::Q);
}

// The argument is ignored, so press and release both lower his hands and the second call merely
// repeats the first.
void FourthGamePolice::OnPress(const std::string&) {
  OnAnimation_Idle();
}

void FourthGamePolice::Trigger(AnimationState state) {
  if (auto* a = animator.get()) a->SetTrigger(engine::EnumToString(state));
}
