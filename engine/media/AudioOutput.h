#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioStream.h"

namespace engine::media {

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// What a voice plays: a whole clip, or a stream fed while it plays.
using VoiceSource = std::variant<std::shared_ptr<const AudioClip>, std::shared_ptr<AudioStream>>;

// Where the mixer's voices are heard. The mixer owns the truth about every voice (its position,
// whether it plays); an output only follows, so a silent output changes no timing.
// All calls come from the main thread.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // `frame` is the position the voice starts at; `gain` already folds in volume and mute.
  virtual void Start(VoiceId id, VoiceSource source, std::int64_t frame, float gain, bool loop) = 0;
  virtual void Stop(VoiceId id) = 0;
  virtual void SetPaused(VoiceId id, bool paused) = 0;
  virtual void SetGain(VoiceId id, float gain) = 0;
  virtual void SetLoop(VoiceId id, bool loop) = 0;
  // The voice's position by the game clock, once per frame; the output catches up if it drifted.
  virtual void Sync(VoiceId id, std::int64_t frame) = 0;

  // Once a frame, before the voices move on.
  virtual void Poll() {}
  // For the log and diagnostics: "silent" or the SDL driver's name.
  virtual std::string Name() const = 0;
};

// The sound card through SDL when `device` is set and one can be opened (opened on a thread,
// so nothing waits for it); otherwise (headless runs, machines without sound) a silent
// output, with a log line when the device failed.
std::unique_ptr<AudioOutput> MakeAudioOutput(bool device);

}  // namespace engine::media
