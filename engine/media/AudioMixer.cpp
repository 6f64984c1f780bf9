/*
 * Keeps the list of voices, moves them by game time and passes every change on to the output. Play
 * and PlayStream fill in a Voice and hand it to Add, which numbers it, starts it on the output and
 * stores it. Calls that take an id look it up first and change nothing when the voice is gone, so
 * an id may outlive its voice. Advance moves the clip voices, then drops ended ones, then syncs
 * the output; stream voices move through SetStreamTime instead.
 */
#include "engine/media/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/media/PcmFormat.h"
#include "engine/media/SilentAudioOutput.h"

namespace engine::media {
namespace {
// What a stream keeps behind its voice's time, for an output that runs a little late.
constexpr std::int64_t kStreamKeepFrames = kSampleRate / 4;

// Non-finite values must go before std::clamp, which has no valid answer for NaN. So 1.7 becomes
// 1, but infinity becomes 0.
float ClampVolume(float volume) {
  return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

bool AudioMixer::Voice::Ended() const {
  // A stream needs both tests: its end frame still grows while the decoder writes, so reaching it
  // early only means the decoder is behind.
  if (stream) return stream->Ended() && position >= stream->EndFrame();
  return !loop && position >= clip->frames();
}

AudioMixer::AudioMixer(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : std::make_unique<SilentAudioOutput>()) {}

AudioMixer::~AudioMixer() {
  // The output still exists in the destructor body, so each voice gets its Stop before the members
  // go.
  StopAll();
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
  return const_cast<AudioMixer*>(this)->Find(id);
}

VoiceId AudioMixer::Add(Voice voice, VoiceSource source) {
  // Ids count up and are not reused, so an old id cannot reach a newer voice.
  voice.id = nextId_++;
  voice.volume = ClampVolume(voice.volume);
  output_->Start(voice.id, std::move(source), voice.position, OutputGain(voice), voice.loop);
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                         bool muted) {
  // Advance takes the position modulo the clip's length, so an empty clip must not get into the
  // list.
  if (!clip || clip->frames() == 0) return kNoVoice;
  Voice voice;
  // Copied, not moved: `clip` is still needed below for the output, so mixer and output each hold
  // a reference.
  voice.clip = clip;
  voice.volume = volume;
  voice.loop = loop;
  voice.muted = muted;
  return Add(std::move(voice), std::move(clip));
}

VoiceId AudioMixer::PlayStream(std::shared_ptr<AudioStream> stream, float volume, bool muted) {
  if (!stream) return kNoVoice;
  Voice voice;
  voice.stream = stream;
  voice.volume = volume;
  voice.muted = muted;
  return Add(std::move(voice), std::move(stream));
}

void AudioMixer::Pause(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice || voice->paused) return;
  voice->paused = true;
  output_->SetPaused(id, true);
}

void AudioMixer::Resume(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice || !voice->paused) return;
  voice->paused = false;
  // The output may have drifted while both stood; start again from where the game says.
  output_->Sync(id, voice->position);
  output_->SetPaused(id, false);
}

void AudioMixer::Stop(VoiceId id) {
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  output_->Stop(id);
  voices_.erase(it);
}

void AudioMixer::StopAll() {
  for (const Voice& voice : voices_) output_->Stop(voice.id);
  voices_.clear();
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
  if (Voice* voice = Find(id)) {
    voice->volume = ClampVolume(volume);
    output_->SetGain(id, OutputGain(*voice));
  }
}

void AudioMixer::SetMute(VoiceId id, bool muted) {
  if (Voice* voice = Find(id)) {
    voice->muted = muted;
    output_->SetGain(id, OutputGain(*voice));
  }
}

void AudioMixer::SetAllMuted(bool muted) {
  // Set before the loop because OutputGain reads it. Each voice's own mute and volume stay as they
  // were and count again when this is lifted.
  allMuted_ = muted;
  for (const Voice& voice : voices_) output_->SetGain(voice.id, OutputGain(voice));
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  Voice* voice = Find(id);
  // A stream cannot loop, since what it has played is discarded.
  if (!voice || voice->stream) return;
  voice->loop = loop;
  output_->SetLoop(id, loop);
}

void AudioMixer::SetStreamTime(VoiceId id, double seconds) {
  Voice* voice = Find(id);
  if (!voice || !voice->stream || !std::isfinite(seconds)) return;
  voice->position = std::max<std::int64_t>(0, SecondsToFrames(seconds));
  // At 2 s this drops what lies before 1.75 s. In the first quarter second the argument is
  // negative or zero and nothing is dropped.
  voice->stream->DiscardBefore(voice->position - kStreamKeepFrames);
  output_->Sync(id, voice->position);
}

bool AudioMixer::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && !voice->paused && !voice->Ended();
}

bool AudioMixer::IsPaused(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && voice->paused;
}

double AudioMixer::Time(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice ? FramesToSeconds(voice->position) : 0.0;
}

void AudioMixer::Advance(double seconds) {
  if (seconds > 0 && std::isfinite(seconds)) {
    clock_ += seconds * kSampleRate;
    const auto target = static_cast<std::int64_t>(std::llround(clock_));
    // With 735.4 sound frames per call, the clock reads 735.4, 1470.8, 2206.2 and the steps are
    // 735, 736, 735.
    const std::int64_t step = target - clockFrames_;
    clockFrames_ = target;
    for (Voice& voice : voices_) {
      if (voice.paused || voice.stream) continue;
      voice.position += step;
      // The overshoot carries into the next lap: length 1000, position 990 and a step of 735 give
      // 1725, so 725.
      if (voice.loop) voice.position %= voice.clip->frames();
    }
  }
  // Runs even when the step was zero, as a stream voice reaches its end through SetStreamTime, not
  // through the loop above.
  std::erase_if(voices_, [&](const Voice& voice) {
    if (!voice.Ended()) return false;
    output_->Stop(voice.id);
    return true;
  });
  for (const Voice& voice : voices_)
    if (!voice.paused && !voice.stream) output_->Sync(voice.id, voice.position);
}

}  // namespace engine::media
