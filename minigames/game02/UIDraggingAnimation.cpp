/*
 * Switches the object's own Animator on when a drag begins and off when it ends, playing and
 * stopping the sound alongside; a missing Animator or sound source is simply skipped.
 */
#include "minigames/game02/UIDraggingAnimation.h"

#include "engine/ComponentRegistry.h"

PD_COMPONENT(UIDraggingAnimation);

void UIDraggingAnimation::Awake() {
  animator = GetComponent<engine::Animator>();
  // Disabled at once, so nothing moves before the first drag.
  if (auto* a = animator.get()) a->SetEnabled(false);
}

void UIDraggingAnimation::OnBeginDrag(engine::PointerEventData&) {
  if (auto* a = animator.get()) a->SetEnabled(true);
  if (auto* s = audioSource.get()) s->Play();
}

void UIDraggingAnimation::OnEndDrag(engine::PointerEventData&) {
  if (auto* a = animator.get()) a->SetEnabled(false);
  if (auto* s = audioSource.get()) s->Stop();
}

bool UIDraggingAnimation::isAnimating() const {
  const auto* a = animator.get();
  return a && a->enabled();
}
