#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "foundation/ServiceSingleton.h"

// The framework's sound service: one-shot effects from a pool of reusable sources, looping
// music, a one-second cross-fade, and the player's sound-off switch. Clips are loaded by path
// through the language-aware loader and kept until UnLoadSound.
class QmSoundManager : public ServiceSingleton<QmSoundManager> {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  using Source = engine::Ref<engine::AudioSource>;

  // Settings-store key of the sound-off switch: 1 = off. Absent: sound on.
  static constexpr const char* kMuteKey = "sound_mute";

  std::map<std::string, Clip> memorizedClip;
  static inline engine::GameObject* soundObj = nullptr;
  std::deque<Source> audioBGMPool;  // oldest first
  std::deque<Source> audiosPool;    // idle effect sources

  // A load hook: made with the app, so a switched-off sound is off from the first sound on.
  static void InitOnLoad() { Instance(); }

  void Awake() override;
  void OnDestroy() override;

  void PlaySound(const Clip& clip, float volume = 1);
  void PlaySound(const std::string& path, float volume = 1);
  // Plays once at full volume; a caller awaiting it waits until the sound has ended.
  engine::Routine PlaySoundASync(Clip clip);
  engine::Routine PlaySoundASync(std::string path);
  void UnLoadSound(const std::string& path);

  // A further looping source: music already playing goes on.
  void PlayBGM(const std::string& path);
  void PlayBGM(const Clip& clip);
  // Fades the oldest music out over one second while `path` fades in.
  void PlayFadeIO(const std::string& path, bool isBGM);
  void PauseBGM();
  void ResumeBGM();
  void StopBGM();
  void StopAllSound();
  void MuteAllSound(bool isMute);
  std::string GetNameBGM() const;

  // What scenes use. PlayMusic makes `path` the one music: music of the same clip already
  // playing goes on, any other stops.
  void PlayMusic(const std::string& path);
  void StopMusic() { StopBGM(); }
  // Pauses the music and every effect sounding now (the app going to the background).
  void Pause();
  void Resume();
  // The sound-off switch: kept in the settings store and applied to every sound of the app,
  // the video's and the UI's too, now and later.
  void Mute(bool isMute);
  bool IsMute() const { return muted_; }

  // The clip of `path`, loaded once (a path that loads nothing is remembered as none).
  Clip Lookup(const std::string& path);
  // Effect sources sounding now (not in any queue).
  std::size_t playingCount() const;

 private:
  engine::AudioSource* PopFromPool();
  void PushToPool(engine::AudioSource* source);
  engine::AudioSource* NewSource();
  engine::Routine PlaySoundOnce(Clip clip, float volume);
  engine::Routine CorSoundFadeInOut(std::string path, bool isBGM);
  static void Release(engine::AudioSource* source);
  static void ApplyEngineMute(bool isMute);

  std::deque<Source> playing_;
  bool muted_ = false;
};
