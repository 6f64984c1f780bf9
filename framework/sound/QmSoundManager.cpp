/*
 * Plays effects and music through audio sources it adds to its own game object. An effect takes a
 * source from audiosPool, sits in playing_ while it sounds, and goes back to the pool when
 * PlaySoundOnce sees it has ended. Music sources line up in audioBGMPool, and pausing, resuming
 * and naming the music look at the front one. Paths turn into clips through Lookup, whose cache
 * also lets PlayMusic recognise the clip already playing. Queue entries can outlive their source,
 * so they are tested before use.
 */
#include "framework/sound/QmSoundManager.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "framework/native/QmResourceLoader.h"

using engine::AudioSource;
using engine::NextFrame;
using engine::Prefs;

PD_COMPONENT(QmSoundManager);

void QmSoundManager::Awake() {
  ServiceSingleton::Awake();
  memorizedClip.clear();
  audioBGMPool.clear();
  audiosPool.clear();
  soundObj = gameObject();
  // A child who switched the sound off finds it off on the next start, from the first sound.
  muted_ = Prefs::GetInt(kMuteKey, 0) == 1;
  ApplyEngineMute(muted_);
}

void QmSoundManager::OnDestroy() {
  // Cleared only while it still names this object, so an older instance going away leaves a newer
  // one's pointer alone.
  if (soundObj == gameObject()) soundObj = nullptr;
}

QmSoundManager::Clip QmSoundManager::Lookup(const std::string& path) {
  // The search tests for the entry, not for a usable clip: a null entry counts as a hit, so a path
  // that failed to load is not tried again until UnLoadSound drops it.
  if (auto it = memorizedClip.find(path); it != memorizedClip.end()) return it->second;
  Clip clip = QmResourceLoader::Load<engine::AudioClip>(path);
  memorizedClip[path] = clip;
  return clip;
}

AudioSource* QmSoundManager::NewSource() {
  auto* source = gameObject()->AddComponent<AudioSource>();
  source->playOnAwake = false;
  return source;
}

// Falls back to a new source only when no idle one is left, so the pool grows with overlap: three
// effects at once from an empty pool make three sources, and a fourth played after they end reuses
// one.
AudioSource* QmSoundManager::PopFromPool() {
  while (!audiosPool.empty()) {
    Source s = audiosPool.front();
    audiosPool.pop_front();
    // A source destroyed behind the pool's back is skipped.
    if (!s) continue;
    s->SetEnabled(true);
    return s.get();
  }
  return NewSource();
}

void QmSoundManager::PushToPool(AudioSource* source) {
  source->clip = {};
  source->SetEnabled(false);
  audiosPool.emplace_back(source);
}

void QmSoundManager::Release(AudioSource* source) {
  source->Stop();
  source->clip = {};
  engine::Object::Destroy(source);
}

void QmSoundManager::PlaySound(const Clip& clip, float volume) {
  StartRoutine(PlaySoundOnce(clip, volume), "PlaySoundOnce");
}

void QmSoundManager::PlaySound(const std::string& path, float volume) {
  PlaySound(Lookup(path), volume);
}

engine::Routine QmSoundManager::PlaySoundASync(Clip clip) {
  co_await PlaySoundOnce(std::move(clip), 1);
}

// A coroutine parameter held by reference could dangle once the caller returns, so the path is
// copied into the routine.
engine::Routine QmSoundManager::PlaySoundASync(std::string path) {
  co_await PlaySoundOnce(Lookup(path), 1);
}

engine::Routine QmSoundManager::PlaySoundOnce(Clip clip, float volume) {
  Source source(PopFromPool());
  source->clip = engine::Asset<engine::AudioClip>(clip);
  source->SetVolume(volume);
  source->Play();
  playing_.push_back(source);
  for (;;) {
    // A paused effect (the app in the background) is still under way.
    const bool going = source && (source->isPlaying() || source->isPaused());
    // going is false for a destroyed source, which keeps enabled() from being called on null.
    if (!going || !source->enabled()) {
      std::erase(playing_, source);
      if (source && source->enabled()) PushToPool(source.get());
      // The source is already back in the pool here; an awaiting caller goes on a frame later.
      co_await NextFrame{};
      co_return;
    }
    co_await NextFrame{};
  }
}

void QmSoundManager::UnLoadSound(const std::string& path) {
  memorizedClip.erase(path);
}

void QmSoundManager::PlayBGM(const std::string& path) {
  PlayBGM(Lookup(path));
}

void QmSoundManager::PlayBGM(const Clip& clip) {
  AudioSource* source = NewSource();
  source->clip = engine::Asset<engine::AudioClip>(clip);
  source->SetLoop(true);
  source->Play();
  audioBGMPool.emplace_back(source);
}

void QmSoundManager::PlayFadeIO(const std::string& path, bool isBGM) {
  StartRoutine(CorSoundFadeInOut(path, isBGM), "CorSoundFadeInOut");
}

engine::Routine QmSoundManager::CorSoundFadeInOut(std::string path, bool isBGM) {
  Source preSource;
  if (!audioBGMPool.empty()) {
    preSource = audioBGMPool.front();
    audioBGMPool.pop_front();
  }
  Source nextSource(NewSource());
  nextSource->clip = engine::Asset<engine::AudioClip>(Lookup(path));
  nextSource->SetLoop(isBGM);
  nextSource->SetVolume(0);
  nextSource->Play();
  (isBGM ? audioBGMPool : audiosPool).push_back(nextSource);

  double t = 0;
  // With frames of 0.25 s the loop runs at t = 0, 0.25, 0.5, 0.75 and 1, the old music's volume
  // being 1 - t each time. Both sources are tested on every pass, since either can be destroyed
  // while the routine waits.
  while (t <= 1) {
    if (preSource) preSource->SetVolume(static_cast<float>(1 - t));
    if (nextSource) nextSource->SetVolume(static_cast<float>(t));
    t += engine::Time::deltaTime();
    co_await NextFrame{};
  }
  if (preSource) engine::Object::Destroy(preSource.get());
  co_await NextFrame{};
}

void QmSoundManager::PauseBGM() {
  if (!audioBGMPool.empty() && audioBGMPool.front()) audioBGMPool.front()->Pause();
}

void QmSoundManager::ResumeBGM() {
  if (!audioBGMPool.empty() && audioBGMPool.front()) audioBGMPool.front()->UnPause();
}

void QmSoundManager::StopBGM() {
  while (!audioBGMPool.empty()) {
    Source s = audioBGMPool.front();
    audioBGMPool.pop_front();
    if (s) Release(s.get());
  }
}

void QmSoundManager::StopAllSound() {
  StopBGM();
  while (!audiosPool.empty()) {
    Source s = audiosPool.front();
    audiosPool.pop_front();
    if (s) Release(s.get());
  }
}

// Reaches the two queues only; Mute handles playing_ itself.
void QmSoundManager::MuteAllSound(bool isMute) {
  for (auto* queue : {&audioBGMPool, &audiosPool})
    for (const Source& s : *queue)
      if (s) s->SetMute(isMute);
}

std::string QmSoundManager::GetNameBGM() const {
  if (audioBGMPool.empty() || !audioBGMPool.front()) return "";
  auto clip = audioBGMPool.front()->clip.Get();
  return clip ? clip->name() : "";
}

void QmSoundManager::PlayMusic(const std::string& path) {
  Clip clip = Lookup(path);
  // The trailing clip test matters when the path loads nothing: a source without a clip would
  // otherwise match null with null and count as already playing.
  const bool already = audioBGMPool.size() == 1 && audioBGMPool.front() &&
                       audioBGMPool.front()->clip.Get() == clip && clip;
  if (already) {
    ResumeBGM();
    return;
  }
  StopBGM();
  PlayBGM(clip);
}

void QmSoundManager::Pause() {
  for (auto* queue : {&audioBGMPool, &playing_})
    for (const Source& s : *queue)
      if (s) s->Pause();
}

void QmSoundManager::Resume() {
  for (auto* queue : {&audioBGMPool, &playing_})
    for (const Source& s : *queue)
      if (s) s->UnPause();
}

void QmSoundManager::Mute(bool isMute) {
  muted_ = isMute;
  MuteAllSound(isMute);
  for (const Source& s : playing_)
    if (s) s->SetMute(isMute);
  ApplyEngineMute(isMute);
  Prefs::SetInt(kMuteKey, isMute ? 1 : 0);
  Prefs::Save();
}

std::size_t QmSoundManager::playingCount() const {
  return static_cast<std::size_t>(
      std::count_if(playing_.begin(), playing_.end(), [](const Source& s) { return bool(s); }));
}

void QmSoundManager::ApplyEngineMute(bool isMute) {
  if (!engine::Engine::HasCurrent()) return;
  if (auto* audio = engine::Engine::Current().GetSystem<engine::AudioSystem>())
    audio->SetMasterMute(isMute);
}
