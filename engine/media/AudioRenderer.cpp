/*
 * Keeps its own list of voices and mixes them into 16-bit PCM. Commands and Render share that list
 * under one mutex, so a command takes effect between two Render calls, not inside one. Render
 * works chunk by chunk: MixChunk adds each unpaused voice to a 32-bit sum and moves its cursor,
 * and the sum is cut to 16 bits last. Sync touches a cursor only when it has strayed too far from
 * the game's position.
 */
#include "engine/media/AudioRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/media/PcmFormat.h"

namespace engine::media {
namespace {

// Fixed-point gain: 0.5 becomes 16384, and a sample of 1000 then mixes as (1000 * 16384) >> 15 =
// 500. With gain held to 32768 the product stays within 2^30, so it fits 32 bits.
std::int32_t ToQ15(float gain) {
  const float clamped = std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f);
  return static_cast<std::int32_t>(std::lround(clamped * 32768.0f));
}

std::int64_t SourceFrames(const VoiceSource& source) {
  if (const auto* clip = std::get_if<std::shared_ptr<const AudioClip>>(&source))
    return *clip ? (*clip)->frames() : 0;
  return -1;  // a stream has no fixed length
}

}  // namespace

AudioRenderer::AudioRenderer()
    : mix_(kChunkFrames * kChannels), streamScratch_(kChunkFrames * kChannels) {}

AudioRenderer::Voice* AudioRenderer::Find(VoiceId id) {
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void AudioRenderer::Start(VoiceId id, VoiceSource source, std::int64_t frame, float gain,
                          bool loop) {
  Voice voice{id, std::move(source), frame, ToQ15(gain), loop, false};
  std::lock_guard lock(mutex_);
  // An id already in the list is replaced, so there is one voice per id and Stop need remove only
  // one.
  if (Voice* existing = Find(id))
    *existing = std::move(voice);
  else
    voices_.push_back(std::move(voice));
}

void AudioRenderer::Stop(VoiceId id) {
  VoiceSource released;  // dropped after unlocking: freeing a clip is not the audio thread's work
  // Locals are destroyed in reverse order, so the lock must stay declared after `released`.
  std::lock_guard lock(mutex_);
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  released = std::move(it->source);
  voices_.erase(it);
}

void AudioRenderer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* voice = Find(id)) voice->paused = paused;
}

void AudioRenderer::SetGain(VoiceId id, float gain) {
  std::lock_guard lock(mutex_);
  if (Voice* voice = Find(id)) voice->gain = ToQ15(gain);
}

void AudioRenderer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* voice = Find(id)) voice->loop = loop;
}

void AudioRenderer::Sync(VoiceId id, std::int64_t frame) {
  std::lock_guard lock(mutex_);
  Voice* voice = Find(id);
  if (!voice) return;
  // For a looping clip of 44100 frames, cursor 100 and frame 44000 differ by 43900, but the
  // shorter way round is 200, so no jump follows.
  std::int64_t drift = std::abs(voice->cursor - frame);
  const std::int64_t length = SourceFrames(voice->source);
  // A looping clip may be ahead by most of a lap and still be close behind.
  if (voice->loop && length > 0) drift = std::min(drift % length, length - drift % length);
  // Small drift is left alone because each jump breaks the sound's continuity.
  if (drift > kResyncFrames) voice->cursor = frame;
}

void AudioRenderer::MixChunk(Voice& voice, std::span<std::int32_t> mix) {
  const std::int64_t frames = static_cast<std::int64_t>(mix.size() / kChannels);
  if (const auto* stream = std::get_if<std::shared_ptr<AudioStream>>(&voice.source)) {
    if (!*stream) return;
    std::span<std::int16_t> scratch(streamScratch_.data(), mix.size());
    (*stream)->Read(voice.cursor, scratch);
    // Moves a full chunk even if the stream held less; Read filled the rest with silence, so a
    // late decoder does not hold the voice back.
    voice.cursor += frames;
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += (scratch[i] * voice.gain) >> 15;
    return;
  }
  const auto& clip = std::get<std::shared_ptr<const AudioClip>>(voice.source);
  if (!clip) return;
  const std::int64_t length = clip->frames();
  const std::span<const std::int16_t> samples = clip->samples();
  std::int64_t done = 0;
  while (done < frames) {
    if (voice.cursor >= length) {
      // A clip that is over leaves the rest of the chunk as it was. The length test also keeps the
      // modulo below from dividing by zero.
      if (!voice.loop || length == 0) return;
      voice.cursor %= length;
    }
    // Each run stops at the clip's end. With length 1500, cursor 1000 and 1024 frames to fill, a
    // looping clip gives runs of 500 and 524.
    const std::int64_t run = std::min(frames - done, length - voice.cursor);
    const std::int16_t* from = samples.data() + voice.cursor * kChannels;
    std::int32_t* to = mix.data() + done * kChannels;
    for (std::int64_t i = 0; i < run * kChannels; ++i) to[i] += (from[i] * voice.gain) >> 15;
    voice.cursor += run;
    done += run;
  }
}

void AudioRenderer::Render(std::span<std::int16_t> out) {
  std::lock_guard lock(mutex_);
  for (std::size_t offset = 0; offset < out.size(); offset += mix_.size()) {
    const std::size_t count = std::min(mix_.size(), out.size() - offset);
    std::span<std::int32_t> mix(mix_.data(), count);
    std::fill(mix.begin(), mix.end(), 0);
    for (Voice& voice : voices_)
      if (!voice.paused) MixChunk(voice, mix);
    // Clamped only after all voices are in: 30000 + 10000 - 15000 comes out as 25000, where
    // clamping along the way would give 17767.
    for (std::size_t i = 0; i < count; ++i)
      out[offset + i] = static_cast<std::int16_t>(std::clamp(mix[i], -32768, 32767));
  }
}

std::size_t AudioRenderer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

}  // namespace engine::media
