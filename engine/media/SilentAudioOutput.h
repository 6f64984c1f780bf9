#pragma once
#include "engine/media/AudioOutput.h"

namespace engine::media {

// For headless runs: hears nothing. Timing lives in the mixer, so it is the same as with sound.
class SilentAudioOutput final : public AudioOutput {
 public:
  void Start(VoiceId, VoiceSource, std::int64_t, float, bool) override {}
  void Stop(VoiceId) override {}
  void SetPaused(VoiceId, bool) override {}
  void SetGain(VoiceId, float) override {}
  void SetLoop(VoiceId, bool) override {}
  void Sync(VoiceId, std::int64_t) override {}
  std::string Name() const override { return "silent"; }
};

}  // namespace engine::media
