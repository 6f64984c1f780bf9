#pragma once
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/media/AudioOutput.h"

namespace engine::media {

// Mixes voices into PCM on the audio thread, following the commands an output receives on the
// main thread. Keeps its own play positions so sound runs smoothly between game frames, and
// snaps to the game's position when the two drift apart.
class AudioRenderer {
 public:
  // Drift the renderer tolerates before it jumps to the game's position.
  static constexpr std::int64_t kResyncFrames = 4410;

  AudioRenderer();

  void Start(VoiceId id, VoiceSource source, std::int64_t frame, float gain, bool loop);
  void Stop(VoiceId id);
  void SetPaused(VoiceId id, bool paused);
  void SetGain(VoiceId id, float gain);
  void SetLoop(VoiceId id, bool loop);
  void Sync(VoiceId id, std::int64_t frame);

  // Fills `out` (interleaved stereo) with the mix of every voice and moves them on.
  void Render(std::span<std::int16_t> out);

  std::size_t VoiceCount() const;

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    VoiceSource source;
    std::int64_t cursor = 0;
    std::int32_t gain = 0;  // Q15
    bool loop = false;
    bool paused = false;
  };
  static constexpr std::size_t kChunkFrames = 1024;

  Voice* Find(VoiceId id);
  void MixChunk(Voice& voice, std::span<std::int32_t> mix);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  // Audio thread only; sized once so rendering never allocates.
  std::vector<std::int32_t> mix_;
  std::vector<std::int16_t> streamScratch_;
};

}  // namespace engine::media
