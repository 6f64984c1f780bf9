/*
 * Lets the game start before the sound device is open. A thread runs the opener while the calls
 * record each voice's latest state in voices_. Every call goes through Adopt first, which takes
 * over the finished device, replays the recorded voices and from then on leaves calls to go
 * straight to it.
 */
#include "engine/media/LateAudioOutput.h"

#include <SDL.h>

#include "engine/media/MediaLog.h"

namespace engine::media {

LateAudioOutput::LateAudioOutput(Opener open) {
  thread_ = std::thread([this, open = std::move(open)] {
    // pending_ and error_ belong to this thread until the release store below; Adopt reads them
    // only after its acquire load sees the flag.
    pending_ = open(error_);
    SDL_TLSCleanup();  // the failed open's error text lives in this thread's SDL state
    opened_.store(true, std::memory_order_release);
  });
}

LateAudioOutput::~LateAudioOutput() {
  // The thread writes to members, so destruction waits for an open still under way.
  if (thread_.joinable()) thread_.join();
}

void LateAudioOutput::Adopt() {
  if (adopted_ || !opened_.load(std::memory_order_acquire)) return;
  thread_.join();
  adopted_ = true;
  device_ = std::move(pending_);
  if (!device_) {
    LogError("No audio device (" + error_ + "); the game runs without sound");
    voices_.clear();
    return;
  }
  for (auto& [id, v] : voices_) {
    // `v.frame` is the last synced position, so a voice started at 0 and since synced to 22050 is
    // first heard from there.
    device_->Start(id, v.source, v.frame, v.gain, v.loop);
    if (v.paused) device_->SetPaused(id, true);
  }
  voices_.clear();
}

void LateAudioOutput::Start(VoiceId id, VoiceSource source, std::int64_t frame, float gain,
                            bool loop) {
  Adopt();
  if (device_) return device_->Start(id, std::move(source), frame, gain, loop);
  // After a failed open nothing is recorded, so voices_ stays empty and the later calls find no
  // entry.
  if (!adopted_) voices_[id] = {std::move(source), frame, gain, loop, false};
}

void LateAudioOutput::Stop(VoiceId id) {
  Adopt();
  if (device_) return device_->Stop(id);
  voices_.erase(id);
}

void LateAudioOutput::SetPaused(VoiceId id, bool paused) {
  Adopt();
  if (device_) return device_->SetPaused(id, paused);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}

void LateAudioOutput::SetGain(VoiceId id, float gain) {
  Adopt();
  if (device_) return device_->SetGain(id, gain);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.gain = gain;
}

void LateAudioOutput::SetLoop(VoiceId id, bool loop) {
  Adopt();
  if (device_) return device_->SetLoop(id, loop);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.loop = loop;
}

void LateAudioOutput::Sync(VoiceId id, std::int64_t frame) {
  Adopt();
  if (device_) return device_->Sync(id, frame);
  if (auto it = voices_.find(id); it != voices_.end()) it->second.frame = frame;
}

}  // namespace engine::media
