#include "minigames/game01/FirstGameManager.h"

#include <exception>
#include <vector>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpringPanel.h"
#include "framework/analytics/QmAnalyticsManager.h"
#include "minigames/frame/ArrestManager.h"
#include "minigames/frame/BaseGameManager.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(FirstGameManager);

void FirstGameManager::Start() {
  const std::vector<Suspect*> figures = engine::Engine::Current().FindObjectsOfType<Suspect>();
  try {
    if (auto* characters = CharacterManager::Instance())
      characters->ActiveSuspsects(std::span<Suspect* const>(figures), true);
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("FirstGameManager: ") + e.what());
  }
  QmAnalyticsManager::SetScreenView("GameScene_01");
}

engine::Routine FirstGameManager::StateRoutine(GameState state) {
  switch (state) {
    case GameState::Tutorial:
      return Tutorial();
    case GameState::SelectPhase:
      return SelectPhase();
    case GameState::Reward:
      return Reward();
  }
  return {};
}

engine::Routine FirstGameManager::Tutorial() {
  co_await engine::WaitForSeconds(1);
  if (auto* view = scrollView.get(); view && view->content) {
    engine::GameObject* panel = view->content->gameObject();
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    const float y = panel->transform().localPosition().y;
    engine::SpringPanel::Begin(panel, {TutorialPanelX(aspect), y, 0}, kSpringStrength);
  }
  if (auto* officer = police.get()) {
    officer->OnAnimation_Question();
    if (auto* sound = officer->GetComponent<engine::AudioSource>()) sound->Play();
  }
  co_await engine::NextFrame();
  if (isNewState) co_return;
  SetGameState(GameState::SelectPhase);
}

engine::Routine FirstGameManager::SelectPhase() {
  ArrestManager::StartArrest();
  for (;;) {
    co_await engine::NextFrame();
    if (isNewState) co_return;
    if (ArrestManager::arrestCount == CharacterManager::secondGameSuspectTotal) {
      SetGameState(GameState::Reward);
      ArrestManager::EndArrest();
      co_return;
    }
  }
}

engine::Routine FirstGameManager::Reward() {
  co_await engine::WaitForSeconds(1);
  engine::Ref<BaseGameManager> frame(BaseGameManager::Find());
  if (frame)
    frame->OnShowBadge(1);
  else
    engine::Log::Error("[Error] FirstGameManager: no frame to show the badge on");
  co_await engine::WaitForSeconds(3);
  if (frame) frame->OnShowStamp(1);
  co_await engine::WaitForSeconds(1);
  if (frame) frame->ShowNextButton("GameScene_02");
  for (;;) {
    co_await engine::NextFrame();
    if (isNewState) co_return;
    co_await engine::WaitForSeconds(1);
    if (isNewState) co_return;
  }
}
