/*
 * Passes a clip path to the sound hook, if there is one.
 */
#include "engine/ui/PlaySound.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/ui/SoundHook.h"

namespace engine {

PD_COMPONENT(PlaySound);

void PlaySound::Play() const {
  // OnDisable is let through because the component may no longer count as active when that
  // callback runs.
  if (!isActiveAndEnabled() && trigger != SoundTrigger::OnDisable) return;
  Play(audioClip.path, volume, pitch);
}

void PlaySound::Play(const std::string& clipPath, float volume, float pitch) {
  if (clipPath.empty() || !Engine::HasCurrent()) return;
  if (auto* hook = Engine::Current().GetSystem<SoundHook>())
    hook->PlayOneShot(clipPath, volume, pitch);
}

}  // namespace engine
