#pragma once
#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/media/AudioOutput.h"
#include "engine/media/AudioRenderer.h"

namespace engine::media {

// The sound card, through an SDL audio device whose callback (on SDL's audio thread) runs the
// renderer. SDL converts to whatever the device wants.
class SdlAudioOutput final : public AudioOutput {
 public:
  // nullptr and the reason in `error` when there is no usable device.
  static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Start(VoiceId id, VoiceSource source, std::int64_t frame, float gain, bool loop) override;
  void Stop(VoiceId id) override;
  void SetPaused(VoiceId id, bool paused) override;
  void SetGain(VoiceId id, float gain) override;
  void SetLoop(VoiceId id, bool loop) override;
  void Sync(VoiceId id, std::int64_t frame) override;
  std::string Name() const override { return driver_; }

  // Frames the device has pulled so far: tells whether sound really flows.
  std::int64_t RenderedFrames() const { return rendered_.load(); }

 private:
  SdlAudioOutput() = default;
  static void Callback(void* self, Uint8* stream, int bytes);

  AudioRenderer renderer_;
  SDL_AudioDeviceID device_ = 0;
  bool ownDriver_ = false;
  std::string driver_;
  std::atomic<std::int64_t> rendered_{0};
};

}  // namespace engine::media
