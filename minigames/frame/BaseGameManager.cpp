/*
 * Carries what the mini-games share: pausing, stamps and badges, and the Next and Home buttons.
 * Pausing works by request: the buttons set IsGamePaused, and ApplyPauseRequest, called each
 * Update, compares it with isGamePaused, the state in force, and runs the pause or resume once per
 * change. Stamps won are kept in array as zero-based indices, which Start reads to show them as
 * already earned.
 */
#include "minigames/frame/BaseGameManager.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "foundation/LoadingSceneManager.h"
#include "foundation/MainMenuLink.h"
#include "foundation/UIOnOffButton.h"
#include "framework/analytics/QmAnalyticsManager.h"
#include "minigames/frame/ArrestManager.h"
#include "minigames/frame/FrameSound.h"

PD_COMPONENT(BaseGameManager);

BaseGameManager* BaseGameManager::Find() {
  return engine::Engine::Current().FindObjectOfType<BaseGameManager>();
}

void BaseGameManager::Awake() {
  // A visit left in the middle of its selection must not open the next one's picks early.
  ArrestManager::ResetForNewVisit();
}

void BaseGameManager::Start() {
  for (size_t i = 0; i < stampAnimations.size(); ++i) {
    engine::Animator* stamp = stampAnimations[i].get();
    if (!stamp) continue;
    const bool earned = std::find(array.begin(), array.end(), static_cast<int>(i)) != array.end();
    // Earned stamps get "Stop" rather than the "In" that OnShowStamp uses when one is awarded.
    stamp->SetTrigger(earned ? "Stop" : "Idle");
  }
  HideNextButton();
}

void BaseGameManager::Update() {
  ApplyPauseRequest();
}

void BaseGameManager::ApplyPauseRequest() {
  if (IsGamePaused == isGamePaused) return;
  if (IsGamePaused)
    OnGamePause();
  else
    OnGameResume();
  // Brought level last, so the work above is not repeated on the next frame.
  isGamePaused = IsGamePaused;
}

void BaseGameManager::OnDestroy() {
  // Leaving a paused mini-game (the back key does not unpause) must not leave the next scene
  // frozen at time scale 0.
  if (isGamePaused || IsGamePaused) {
    // A request not yet carried out is just dropped; OnGameResume runs only when the pause had
    // taken hold.
    IsGamePaused = false;
    if (isGamePaused) {
      OnGameResume();
      isGamePaused = false;
    }
  }
}

void BaseGameManager::OnShowStamp(int number) {
  if (number < 1 || number > static_cast<int>(stampAnimations.size())) {
    engine::Log::Error("[Error] BaseGameManager: no stamp " + std::to_string(number));
    return;
  }
  if (auto* stamp = stampAnimations[static_cast<size_t>(number - 1)].get()) stamp->SetTrigger("In");
  FrameSound::Play(stampAudioClip);
  // Numbers count from 1 and indices from 0: stamp 3 uses animation 2 and stores 2, which Start
  // later matches against i.
  array.push_back(number - 1);
}

void BaseGameManager::OnShowBadge(int number) {
  if (number < 1 || number > static_cast<int>(badgeSprites.size())) {
    engine::Log::Error("[Error] BaseGameManager: no badge " + std::to_string(number));
    return;
  }
  // The picture is set before the badge is switched on, so the badge does not come up with its
  // earlier one.
  if (auto* slot = badgeSlot.get()) slot->sprite = badgeSprites[static_cast<size_t>(number - 1)];
  if (auto* badge = badgeObject.get(); badge && !badge->activeSelf()) badge->SetActive(true);
}

void BaseGameManager::OnReward(int number) {
  OnShowStamp(number);
  OnShowBadge(number);
}

void BaseGameManager::ShowNextButton(const std::string& sceneName) {
  nextSceneName = sceneName;
  if (auto* next = nextButton.get()) next->SetActive(true);
}

void BaseGameManager::HideNextButton() {
  if (auto* next = nextButton.get(); next && next->activeSelf()) next->SetActive(false);
}

void BaseGameManager::OnPauseButton() {
  IsGamePaused = !IsGamePaused;
}

void BaseGameManager::OnHomeButton() {
  engine::Scene* active = engine::Scenes::GetActiveScene();
  const std::string scene = active ? active->name() : std::string();
  if (scene.find("GameScene_") != std::string::npos)
    QmAnalyticsManager::SendEventLog("leave_scene", QmAnalyticsManager::Params{{"scene", scene}});
  MainMenuLink::skipVideo = true;
  // Lifts the request; the resume itself follows in Update, or in OnDestroy if the scene goes
  // first.
  IsGamePaused = false;
}

void BaseGameManager::OnClickNextBtn() {
  // nextSceneName is filled by ShowNextButton, so a click before that has nowhere to go.
  if (nextSceneName.empty()) {
    engine::Log::Error("[Error] BaseGameManager: Next without a scene to go to");
    return;
  }
  LoadingSceneManager::LoadScene(nextSceneName, engine::LoadSceneMode::Additive);
}

void BaseGameManager::OnGamePause() {
  if (auto* p = pauseObject.get(); p && !p->activeSelf()) p->SetActive(true);
  // At scale 0 the pause relies on Update still running, since that is where the resume request is
  // seen.
  engine::Time::SetTimeScale(0);
  PauseAudioSources();
  UIOnOffButton::IsSelected = true;
}

void BaseGameManager::OnGameResume() {
  if (auto* p = pauseObject.get(); p && p->activeSelf()) p->SetActive(false);
  engine::Time::SetTimeScale(1);
  ResumeAudioSources();
  UIOnOffButton::IsSelected = false;
}

void BaseGameManager::PauseAudioSources() {
  for (auto* s : engine::Engine::Current().FindObjectsOfType<engine::AudioSource>())
    if (s->isPlaying()) s->Pause();
}

void BaseGameManager::ResumeAudioSources() {
  // Only what the pause stopped: a sound that had already ended does not start over.
  for (auto* s : engine::Engine::Current().FindObjectsOfType<engine::AudioSource>())
    if (s->isPaused()) s->UnPause();
}
