/*
 * Takes game one from tutorial to arrests to reward. StateRoutine maps each state to a routine;
 * Tutorial and SelectPhase request the next one through SetGameState, while Reward requests none
 * and waits for the scene to be left. The last two phases run in MiniGamePhases, which watches
 * this manager's isNewState.
 */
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
#include "minigames/frame/MiniGamePhases.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(FirstGameManager);

void FirstGameManager::Start() {
  const std::vector<Suspect*> figures = engine::Engine::Current().FindObjectsOfType<Suspect>();
  // An exception while setting up the suspects is logged and goes no further, so the screen view
  // below is still recorded.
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
    // Both sizes are cast before dividing, or 1920 by 1080 would give 1. At 1.778 the panel glides
    // to x = 3326 - 1536 x 1.778, about 595; a 4:3 screen gives 1278.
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
  // Whatever its name suggests, this total is the number of arrests that wins this game.
  return MiniGamePhases::Select(CharacterManager::secondGameSuspectTotal, isNewState,
                                [this] { SetGameState(GameState::Reward); });
}

engine::Routine FirstGameManager::Reward() {
  return MiniGamePhases::Reward(1, "GameScene_02", isNewState);
}
