/*
 * Runs the photograph game as a chain of coroutines, one per state. StateRoutine picks the routine
 * for a state, and the first four routines end by calling SetGameState for the next one. They test
 * isNewState after their waits, so a routine whose state has been replaced stops before it touches
 * the scene. Start must have looked up the officer's component before the photograph states use
 * it.
 */
#include "minigames/game03/ThirdGameManager.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/analytics/QmAnalyticsManager.h"
#include "minigames/frame/MiniGamePhases.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(ThirdGameManager);

void ThirdGameManager::Start() {
  // ShowPolice is what activates policeObject, so this lookup has to work on an officer who may
  // still be inactive.
  if (auto* officer = policeObject.get())
    police = engine::Ref<ThirdGamePolice>(officer->GetComponentInChildren<ThirdGamePolice>(true));
  // The second entry passes when policeObject itself is unset, so that one mistake fails only the
  // first entry.
  CheckSceneFields(*this, {{"policeObject", bool(policeObject)},
                           {"policeObject's ThirdGamePolice", !policeObject || bool(police)}});
  const std::vector<Suspect*> figures = engine::Engine::Current().FindObjectsOfType<Suspect>();
  try {
    if (auto* characters = CharacterManager::Instance())
      characters->ActiveSuspsects(std::span<Suspect* const>(figures), true);
  } catch (const std::exception& e) {
    // A failure while setting up the line-up is logged and Start carries on to the screen view.
    engine::Log::Exception(std::string("ThirdGameManager: ") + e.what());
  }
  QmAnalyticsManager::SetScreenView("GameScene_03");
}

engine::Routine ThirdGameManager::StateRoutine(GameState state) {
  switch (state) {
    case GameState::IntroPhase:
      return IntroPhase();
    case GameState::ShowPolice:
      return ShowPolice();
    case GameState::TakeAPicture:
      return TakeAPicture();
    case GameState::ShowPicture:
      return ShowPicture();
    case GameState::SelectPhase:
      return SelectPhase();
    case GameState::Reward:
      return Reward();
  }
  return {};
}

engine::Routine ThirdGameManager::IntroPhase() {
  co_await engine::NextFrame();
  if (isNewState) co_return;
  co_await engine::WaitForSeconds(1);
  if (isNewState) co_return;
  SetGameState(GameState::ShowPolice);
}

engine::Routine ThirdGameManager::ShowPolice() {
  co_await engine::WaitForSeconds(1);
  if (isNewState) co_return;
  if (auto* officer = policeObject.get()) officer->SetActive(true);
  co_await engine::NextFrame();
  if (isNewState) co_return;
  co_await engine::WaitForSeconds(2);
  if (isNewState) co_return;
  SetGameState(GameState::TakeAPicture);
}

engine::Routine ThirdGameManager::TakeAPicture() {
  if (auto* officer = police.get()) officer->ShowTakeAPicture();
  co_await engine::NextFrame();
  if (isNewState) co_return;
  co_await engine::WaitForSeconds(0.6);
  if (isNewState) co_return;
  // The leaving trigger goes out about 0.6 seconds after the flash starts; with kFlashSeconds at 2
  // he turns to go during the flash.
  if (auto* officer = police.get()) officer->OnAnimation_Out();
  co_await engine::WaitForSeconds(2);
  if (isNewState) co_return;
  SetGameState(GameState::ShowPicture);
}

engine::Routine ThirdGameManager::ShowPicture() {
  if (auto* officer = police.get()) officer->ShowPicture();
  co_await engine::NextFrame();
  if (isNewState) co_return;
  SetGameState(GameState::SelectPhase);
}

engine::Routine ThirdGameManager::SelectPhase() {
  // The move to Reward happens in the callback, not in this function.
  return MiniGamePhases::Select(CharacterManager::fourthGameSuspectTotal, isNewState,
                                [this] { SetGameState(GameState::Reward); });
}

engine::Routine ThirdGameManager::Reward() {
  return MiniGamePhases::Reward(3, "GameScene_04", isNewState);
}
