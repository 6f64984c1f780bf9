#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/media/AudioOutput.h"

namespace engine::media {

// The sound card, opened on a thread of its own so the first frame never waits for the audio
// driver (connecting to a sound server, or trying every driver on a machine without sound).
// Until the device is there the voices are only followed; once it is, the ones still playing
// start on it where the game clock has them. When no device opens, the game stays silent.
class LateAudioOutput final : public AudioOutput {
 public:
  using Opener = std::function<std::unique_ptr<AudioOutput>(std::string& error)>;
  explicit LateAudioOutput(Opener open);
  ~LateAudioOutput() override;

  void Start(VoiceId id, VoiceSource source, std::int64_t frame, float gain, bool loop) override;
  void Stop(VoiceId id) override;
  void SetPaused(VoiceId id, bool paused) override;
  void SetGain(VoiceId id, float gain) override;
  void SetLoop(VoiceId id, bool loop) override;
  void Sync(VoiceId id, std::int64_t frame) override;
  void Poll() override { Adopt(); }
  std::string Name() const override { return device_ ? device_->Name() : "silent"; }
  // Whether the opening thread has finished (with a device or without).
  bool settled() const { return adopted_; }

 private:
  struct Voice {
    VoiceSource source;
    std::int64_t frame = 0;
    float gain = 1;
    bool loop = false;
    bool paused = false;
  };
  // Takes the device over once the thread is done: main thread only.
  void Adopt();

  std::thread thread_;
  std::atomic<bool> opened_{false};
  bool adopted_ = false;
  std::unique_ptr<AudioOutput> pending_, device_;
  std::string error_;
  std::map<VoiceId, Voice> voices_;
};

}  // namespace engine::media
