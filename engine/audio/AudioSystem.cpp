/*
 * Passes sounds to the current mixer and moves it on in BeginFrame by unscaled time, so a change
 * of the game's time scale does not slow them. SetOutput swaps in a new mixer and raises the
 * generation, which tells holders of voice ids that theirs are void.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Resources.h"
#include "engine/Trace.h"
#include "engine/audio/AudioClip.h"

namespace engine {

AudioSystem::AudioSystem(bool device)
    : mixer_(std::make_unique<media::AudioMixer>(media::MakeAudioOutput(device))) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetOutput(std::unique_ptr<media::AudioOutput> output) {
  // Stopped before it is retired, since BeginFrame advances only the current mixer and the old
  // voices would not be moved on to their end.
  mixer_->StopAll();
  const bool muted = mixer_->allMuted();
  retired_.push_back(std::move(mixer_));
  mixer_ = std::make_unique<media::AudioMixer>(std::move(output));
  mixer_->SetAllMuted(muted);
  ++generation_;
}

media::VoiceId AudioSystem::PlayOneShot(const AudioClip& clip, float volume) {
  if (!clip.valid()) return media::kNoVoice;
  Trace::Emit("sound", {{"clip", clip.name()}});
  return mixer_->Play(clip.data(), volume);
}

void AudioSystem::PlayOneShot(const std::string& clipPath, float volume, float /*pitch*/) {
  if (auto clip = Resources::Load<AudioClip>(clipPath)) PlayOneShot(*clip, volume);
}

void AudioSystem::BeginFrame() {
  mixer_->Advance(Engine::Current().time().unscaledDeltaTime);
}

}  // namespace engine
