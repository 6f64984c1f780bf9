/*
 * Runs the main menu as two state routines. VideoPlay loops each frame until the clip's time is
 * up, a skip is asked for or the player reports an error; ShowMain then brings up the panel and
 * waits for the clip to fall silent before starting the music. Skips travel through the skipVideo
 * flag rather than direct calls. The policy button has its own gate, while the info and more-apps
 * buttons go through the replaceable account functions.
 */
#include "scenes/main/MainSceneManager.h"

#include "account/membership/MembershipManager.h"
#include "account/zid/QmZIDInfoPopup.h"
#include "account/zid/QmZIDWrapper.h"

#include <memory>

#include "account/KidsLock/KidsLock.h"
#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/LocalDatabase.h"
#include "framework/event/QmEventPopupModule.h"
#include "minigames/frame/BaseGameManager.h"
#include "platform/Platform.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(MainSceneManager);

MainMenuAccount MainMenuAccount::Plugin() {
  MainMenuAccount a;
  a.showKidsLock = [](std::function<void(bool)> answer) {
    QmZIDWrapper::OpenParentalGate(std::move(answer));
  };
  a.moveMoreApps = [] { MembershipManager::MoveMoreApps(); };
  a.createSettingsPopup = [] { QmZIDInfoPopup::Open(); };
  a.prepareSettingsPopup = [] { QmZIDInfoPopup::Prepare(); };
  return a;
}

// The gate still answers, with false and before showKidsLock returns, so a caller waiting on the
// callback is not left hanging.
MainMenuAccount MainMenuAccount::Refusing() {
  MainMenuAccount a;
  a.showKidsLock = [](std::function<void(bool)> answer) {
    engine::Log::Info("[Debug] No account service: its parental gate refuses");
    if (answer) answer(false);
  };
  a.moveMoreApps = [] { engine::Log::Info("[Debug] No account service: no more-apps page"); };
  a.createSettingsPopup = [] {
    engine::Log::Info("[Debug] No account service: no settings popup");
  };
  return a;
}

void MainSceneManager::Awake() {
  LocalDatabase::Instance();
}

void MainSceneManager::ShowTitle() {
  if (!titleLabel) return;
  if (std::string title = platform::Platform::Get().localization().Text("game_title");
      !title.empty())
    titleLabel->SetText(title);
}

void MainSceneManager::Start() {
  ShowTitle();
  if (auto* characters = CharacterManager::Instance()) characters->CreateCharacter(true);
  // The list is static: without this, entries from the last visit would still be in it.
  BaseGameManager::array.clear();
}

engine::Routine MainSceneManager::StateRoutine(GameState state) {
  switch (state) {
    case GameState::VideoPlay:
      return VideoPlay();
    case GameState::ShowMain:
      return ShowMain();
  }
  return {};
}

engine::Routine MainSceneManager::VideoPlay() {
  if (skipVideo) {
    // Back from the game: straight to the panel, no video and no event popups.
    SetGameState(GameState::ShowMain);
    skipVideo = false;
    co_return;
  }
  if (panelObject) panelObject->SetActive(false);
  if (bgmAudioSource && bgmAudioSource->isActiveAndEnabled()) bgmAudioSource->SetEnabled(false);
  if (videoManger) videoManger->SetActive(true);
  if (videoPlayer) {
    videoPlayer->renderMode = engine::VideoRenderMode::CameraFarPlane;
    // A clip that cannot be played must not leave the child in front of an empty screen.
    videoPlayer->errorReceived.RemoveAll(this);
    // Removed first so that entering this state again leaves one handler, not two.
    videoPlayer->errorReceived.Add(this, &MainSceneManager::OnVideoError);
  }
  if (videoSkipButtonObject) videoSkipButtonObject->SetActive(true);
  co_await engine::NextFrame();

  while (!isNewState) {
    if (videoPlayer && videoPlayer->time() >= endVideoTime) SetGameState(GameState::ShowMain);
    // A skip stops the clip, sound included. Reaching endVideoTime does not: at 32.0 seconds of a
    // longer clip the state changes and the player keeps running into ShowMain.
    if (skipVideo) {
      if (videoPlayer) videoPlayer->Stop();
      SetGameState(GameState::ShowMain);
      skipVideo = false;
    }
    if (isNewState) break;
    co_await engine::NextFrame();
  }
  // Reached by every way out of the loop, but not by the early return above; the flag keeps it to
  // once per manager.
  if (!shownEventPopup_) {
    shownEventPopup_ = true;
    QmEventPopupModule::Create()->ShowPopup();
    engine::Log::Info("[Debug]Show event popup");
  }
}

engine::Routine MainSceneManager::ShowMain() {
  if (panelObject) panelObject->SetActive(true);
  if (videoSkipButtonObject) videoSkipButtonObject->SetActive(false);
  co_await engine::NextFrame();
  // Polled each frame, as the clip may end at any time: the music waits until isPlaying is false,
  // or starts at once when there is no player.
  for (;;) {
    if (videoPlayer && videoPlayer->isPlaying()) {
      // Cut at the panel: the picture goes, the clip's sound runs to its end.
      videoPlayer->renderMode = engine::VideoRenderMode::AudioOnly;
    } else if (bgmAudioSource && !bgmAudioSource->isActiveAndEnabled()) {
      bgmAudioSource->gameObject()->SetActive(true);
      bgmAudioSource->SetEnabled(true);
    }
    co_await engine::NextFrame();
  }
}

void MainSceneManager::OnDestroy() {
  if (videoPlayer) videoPlayer->errorReceived.RemoveAll(this);
}

void MainSceneManager::OnVideoError(engine::VideoPlayer&, const std::string& why) {
  engine::Log::Info("[Debug] The opening video cannot play (" + why + "): on to the menu");
  // An error that arrives once the panel is up changes nothing.
  if (CurrentState() == GameState::VideoPlay) SetGameState(GameState::ShowMain);
}

// Only raises the flag; the VideoPlay loop sees it on its next pass and does the stopping.
void MainSceneManager::OnSkipVideoButton() {
  skipVideo = true;
}

void MainSceneManager::OnShowTutorialPopup() {
  if (tutorialObject && !tutorialObject->activeSelf()) tutorialObject->SetActive(true);
}

void MainSceneManager::OnDismissTutorialPopup() {
  if (tutorialObject && tutorialObject->activeSelf()) tutorialObject->SetActive(false);
}

// With the panel up no loop reads the flag, so it stays set for the next VideoPlay, which then
// goes straight to the panel.
void MainSceneManager::OnAwardButton() {
  skipVideo = true;
}

void MainSceneManager::SetAwardColliderEnabled(bool value) {
  if (auto* award = engine::GameObject::Find("Award Button"))
    if (auto* collider = award->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(value);
}

void MainSceneManager::OnClickPolicy() {
  // The callback holds a copy of the address, not this: the answer may come after the manager is
  // gone.
  const std::string url = privacyPolicyUrl;
  // While the gate is open no touch may reach the award control underneath.
  SetAwardColliderEnabled(false);
  KidsLock::Open(
      [url](bool success) {
        if (success) platform::Platform::Get().urls().Open(url);
        // Done on both answers, or a refused gate would leave the award control dead.
        SetAwardColliderEnabled(true);
      },
      engine::Application::systemLanguage());
}

void MainSceneManager::OnClickInfo() {
  if (!account.showKidsLock) {
    engine::Log::Info("[Debug] No account service: its parental gate refuses");
    return;
  }
  if (account.prepareSettingsPopup) account.prepareSettingsPopup();
  account.showKidsLock([](bool result) {
    if (!result) return;
    if (account.createSettingsPopup) account.createSettingsPopup();
  });
}

void MainSceneManager::OnClickMoreApps() {
  if (account.moveMoreApps)
    account.moveMoreApps();
  else
    engine::Log::Info("[Debug] No account service: no more-apps page");
}
