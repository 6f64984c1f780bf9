#pragma once
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/media/AudioMixer.h"
#include "engine/ui/SoundHook.h"

namespace engine {

class AudioClip;

// Owns the mixer every sound plays on. Voices move on by the real frame time at the start of
// each frame, so a sound's end is known to the frame, with a sound card or without one. It is
// also where the UI's play-sound goes.
class AudioSystem : public SoundHook {
 public:
  // `device`: play through the sound card when one opens; otherwise silently, same timing.
  explicit AudioSystem(bool device);
  ~AudioSystem() override;

  media::AudioMixer& mixer() { return *mixer_; }
  // Replaces where sound goes; every voice stops, and voices of the old output are forgotten
  // (their owners compare `generation`).
  void SetOutput(std::unique_ptr<media::AudioOutput> output);
  int generation() const { return generation_; }
  // The player's sound-off switch; it outlasts a change of output.
  void SetMasterMute(bool muted);
  bool masterMute() const { return mixer_->masterMute(); }

  // A sound that belongs to no source (the UI's click sounds): played once to its end.
  media::VoiceId PlayOneShot(const AudioClip& clip, float volume = 1);
  // The UI's play-sound: a clip by resource path. The mixer has no pitch; it is ignored.
  void PlayOneShot(const std::string& clipPath, float volume, float pitch) override;

  void BeginFrame() override;

 private:
  std::unique_ptr<media::AudioMixer> mixer_;
  // Mixers replaced by SetOutput stay alive (silent) for whoever still points at them.
  std::vector<std::unique_ptr<media::AudioMixer>> retired_;
  int generation_ = 0;
};

}  // namespace engine
