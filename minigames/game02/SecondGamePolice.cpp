/*
 * Each gesture, a click included, goes through Trigger, which hands the state's enum name to the
 * animator, so renaming a state means renaming its trigger too; a missing animator or sound is
 * simply skipped.
 */
#include "minigames/game02/SecondGamePolice.h"

#include "engine/ComponentRegistry.h"

PD_COMPONENT(SecondGamePolice);

void SecondGamePolice::Awake() {
  animator = GetComponent<engine::Animator>();
  playSound = GetComponent<engine::PlaySound>();
  if (auto* line = playSound.get()) line->Play();
}

void SecondGamePolice::OnClick() {
  OnAnimation_Question();
}

void SecondGamePolice::OnAnimation_Idle() {
  Trigger(AnimationState::Idle);
}

void SecondGamePolice::OnAnimation_In() {
  Trigger(AnimationState::In);
}

void SecondGamePolice::OnAnimation_Question() {
  Trigger(AnimationState::Question);
}

void SecondGamePolice::Trigger(AnimationState state) {
  if (auto* a = animator.get()) a->SetTrigger(engine::EnumToString(state));
}
