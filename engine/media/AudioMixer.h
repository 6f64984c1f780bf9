#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/media/AudioOutput.h"

namespace engine::media {

// The engine's record of every sounding voice. Positions advance only with the engine's frame
// time, so "is it still playing" has the same answer with a sound card, without one, and in a
// headless run. The output just follows. Main thread only.
class AudioMixer {
 public:
  // A null output is taken as silent.
  explicit AudioMixer(std::unique_ptr<AudioOutput> output = nullptr);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Starts a clip from its beginning. A missing or empty clip plays nothing: kNoVoice, which
  // never counts as playing.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false,
               bool muted = false);
  // A voice fed by a stream. It does not move with Advance: its owner sets its time
  // (SetStreamTime) from the clock it plays in sync with. It ends once the stream has ended and
  // its time has passed the last sample.
  VoiceId PlayStream(std::shared_ptr<AudioStream> stream, float volume = 1.0f, bool muted = false);

  void Pause(VoiceId id);
  void Resume(VoiceId id);
  void Stop(VoiceId id);
  void StopAll();
  void SetVolume(VoiceId id, float volume);
  void SetMute(VoiceId id, bool muted);
  void SetLoop(VoiceId id, bool loop);
  void SetStreamTime(VoiceId id, double seconds);
  // Silences every voice, present and future, without changing when any of them ends (the
  // game's sound switch).
  void SetAllMuted(bool muted);
  bool allMuted() const { return allMuted_; }

  // Playing: started, not paused, not stopped, and (unless looping) not yet at its end.
  bool IsPlaying(VoiceId id) const;
  bool IsPaused(VoiceId id) const;
  // Seconds into the clip (within the lap, for a looping one); 0 for a voice that is gone.
  double Time(VoiceId id) const;
  std::size_t VoiceCount() const { return voices_.size(); }

  // Moves every unpaused clip voice on by one frame's time and retires those that ended.
  void Advance(double seconds);

  AudioOutput& output() { return *output_; }

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioStream> stream;
    std::int64_t position = 0;
    float volume = 1.0f;
    bool loop = false;
    bool muted = false;
    bool paused = false;
    bool Ended() const;
    float Gain() const { return muted ? 0.0f : volume; }
  };

  float OutputGain(const Voice& voice) const { return allMuted_ ? 0.0f : voice.Gain(); }
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  VoiceId Add(Voice voice, VoiceSource source);

  std::unique_ptr<AudioOutput> output_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  // Frame time summed in frames; rounding the sum, not each step, keeps 1/60 s steps exact.
  double clock_ = 0.0;
  std::int64_t clockFrames_ = 0;
  bool allMuted_ = false;
};

}  // namespace engine::media
