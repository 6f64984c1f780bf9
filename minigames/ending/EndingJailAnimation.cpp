/*
 * Plays the door's sound on start and sends "End" to OnAnimationHandler's listeners when the
 * animation finishes.
 */
#include "minigames/ending/EndingJailAnimation.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/PlaySound.h"

PD_COMPONENT(EndingJailAnimation);

void EndingJailAnimation::Start() {
  engine::PlaySound::Play(audioClip);
}

void EndingJailAnimation::OnAnimation_End() {
  if (!OnAnimationHandler.empty()) OnAnimationHandler.Invoke("End");
}
