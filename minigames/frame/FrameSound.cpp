/*
 * Plays a clip through the audio system and keeps no handle to it; an empty path is skipped
 * silently, while a path that yields no clip logs a warning.
 */
#include "minigames/frame/FrameSound.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

void FrameSound::Play(const engine::Asset<engine::AudioClip>& clip) {
  auto c = clip.Get();
  if (!c) {
    if (!clip.path.empty()) engine::Log::Warning("[Debug] sound '" + clip.path + "' is missing");
    return;
  }
  if (auto* audio = engine::Engine::Current().GetSystem<engine::AudioSystem>())
    audio->PlayOneShot(*c);
}
