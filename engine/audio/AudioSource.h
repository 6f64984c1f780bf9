#pragma once
#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/media/AudioMixer.h"

namespace engine {

class AudioSystem;

// Plays a clip on the engine's mixer. Its state (playing, paused, position) is the mixer's, which
// moves with real frame time, so a one-shot ends at a known frame in every run. Enabling a source
// with playOnAwake starts it; disabling or destroying it stops it.
class AudioSource : public Component {
 public:
  Asset<AudioClip> clip;
  bool playOnAwake = true;

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("volume", volume_);
    v("loop", loop_);
    v("mute", mute_);
    v("playOnAwake", playOnAwake);
  }

  // From the start. A paused source resumes where it stood instead.
  void Play();
  void Pause();
  void UnPause();
  void Stop();

  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip (within the lap when looping); 0 when stopped.
  double time() const;

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool loop() const { return loop_; }
  void SetLoop(bool l);
  bool mute() const { return mute_; }
  void SetMute(bool m);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The mixer when this source's voice still belongs to it; null otherwise.
  media::AudioMixer* Mixer() const;

  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  media::VoiceId voice_ = media::kNoVoice;
  int generation_ = -1;
};

}  // namespace engine
