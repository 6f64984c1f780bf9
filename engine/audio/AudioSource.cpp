/*
 * Controls one voice on the AudioSystem's mixer. Play stores the voice id together with the
 * system's generation, and the other methods reach the voice through Mixer(), which gives null
 * when there is no voice or the generation has changed. The setters store their value as well as
 * passing it on, so it holds for the running voice and for the next Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Trace.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

PD_COMPONENT(AudioSource);

namespace {
AudioSystem* System() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

media::AudioMixer* AudioSource::Mixer() const {
  AudioSystem* s = System();
  // A voice id means something only to the mixer that issued it. After SetOutput the generation
  // differs, say 1 against a stored 0, and the old id must not be used on the new mixer.
  if (!s || voice_ == media::kNoVoice || s->generation() != generation_) return nullptr;
  return &s->mixer();
}

void AudioSource::Play() {
  if (isPaused()) {
    UnPause();
    return;
  }
  // Ends the current voice first; otherwise its id would be overwritten below and this source
  // could no longer stop it.
  Stop();
  AudioSystem* s = System();
  auto c = clip.Get();
  if (!s || !c || !c->valid()) return;
  Trace::Emit("sound", {{"clip", c->name()}, {"object", gameObject()->Path()}});
  voice_ = s->mixer().Play(c->data(), volume_, loop_, mute_);
  generation_ = s->generation();
}

void AudioSource::Pause() {
  if (auto* m = Mixer()) m->Pause(voice_);
}

void AudioSource::UnPause() {
  if (auto* m = Mixer()) m->Resume(voice_);
}

void AudioSource::Stop() {
  if (auto* m = Mixer()) m->Stop(voice_);
  // Cleared even when Mixer() is null, so a stale id is forgotten too.
  voice_ = media::kNoVoice;
}

bool AudioSource::isPlaying() const {
  auto* m = Mixer();
  return m && m->IsPlaying(voice_);
}

bool AudioSource::isPaused() const {
  auto* m = Mixer();
  return m && m->IsPaused(voice_);
}

double AudioSource::time() const {
  auto* m = Mixer();
  return m ? m->Time(voice_) : 0;
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  if (auto* m = Mixer()) m->SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool l) {
  loop_ = l;
  if (auto* m = Mixer()) m->SetLoop(voice_, loop_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (auto* m = Mixer()) m->SetMute(voice_, mute_);
}

void AudioSource::Awake() {
  // A clip decodes on another thread while the scene runs, not in the frame it first plays.
  if (!clip.path.empty() && !(playOnAwake && enabled())) Resources::Warm<AudioClip>({clip.path});
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
