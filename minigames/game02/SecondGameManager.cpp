/*
 * Steps game two through its five states; each one before Reward ends by requesting the next with
 * SetGameState. Placed cards report through a static event that only bumps a counter, which
 * DragAndDrop polls once a frame, just as ShowLine polls the flag its tween sets. These routines
 * look at isNewState after each wait and leave if another state was asked for.
 */
#include "minigames/game02/SecondGameManager.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/TweenPosition.h"
#include "foundation/RoutineUtils.h"
#include "framework/analytics/QmAnalyticsManager.h"
#include "minigames/frame/MiniGamePhases.h"
#include "minigames/game02/MugShotDragDropItem.h"
#include "minigames/game02/WallHeights.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(SecondGameManager);

void SecondGameManager::Start() {
  // Missing fields are only logged; the routines below test each object before use, so the states
  // still advance without it.
  CheckSceneFields(*this, {{"tutorialObject", bool(tutorialObject)},
                           {"policeObject", bool(policeObject)},
                           {"lineObject", bool(lineObject)}});
  const std::vector<Suspect*> figures = engine::Engine::Current().FindObjectsOfType<Suspect>();
  // Caught here so that the drop event is still subscribed below; otherwise no card would be
  // counted and the first state would never end.
  try {
    if (auto* characters = CharacterManager::Instance())
      characters->ActiveSuspsects(std::span<Suspect* const>(figures), true);
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("SecondGameManager: ") + e.what());
  }
  MugShotDragDropItem::OnDragDropItem.Add(this, &SecondGameManager::OnDragDropItem);
  QmAnalyticsManager::SetScreenView("GameScene_02");
}

void SecondGameManager::OnDisable() {
  // The event is static and outlives this scene, so the handler has to come off with its owner.
  MugShotDragDropItem::OnDragDropItem.Remove(this, &SecondGameManager::OnDragDropItem);
}

void SecondGameManager::OnDragDropItem() {
  ++mugShotDragDropItemCounter;
}

engine::Routine SecondGameManager::StateRoutine(GameState state) {
  switch (state) {
    case GameState::DragAndDrop:
      return DragAndDrop();
    case GameState::ShowPolice:
      return ShowPolice();
    case GameState::ShowLine:
      return ShowLine();
    case GameState::SelectPhase:
      return SelectPhase();
    case GameState::Reward:
      return Reward();
  }
  return {};
}

void SecondGameManager::ShowTutorial() {
  auto* hint = tutorialObject.get();
  if (!hint) return;
  hint->SetActive(true);
  if (auto* a = hint->GetComponent<engine::Animator>()) a->SetTrigger("Dragging");
}

void SecondGameManager::HideTutorial() {
  if (auto* hint = tutorialObject.get(); hint && hint->activeSelf()) hint->SetActive(false);
}

engine::Routine SecondGameManager::DragAndDrop() {
  mugShotDragDropItemCounter = 0;
  if (auto* police = policeObject.get()) police->SetActive(false);
  // isTutorialShown is leave to show the hint, not a sign that it is visible. If the loop below
  // has cleared it after a placement, the last callback does nothing; otherwise that callback
  // shows the hint and uses the flag up.
  StartRoutine(RoutineUtils::Timer(
                   kHintDelay, [this] { isTutorialShown = true; }, nullptr,
                   [this] {
                     if (!isTutorialShown) return;
                     ShowTutorial();
                     isTutorialShown = false;
                   }),
               "HintTimer");
  for (;;) {
    co_await engine::NextFrame();
    if (isNewState) co_return;
    if (mugShotDragDropItemCounter != 0) {
      isTutorialShown = false;
      HideTutorial();
      // Counts 1 to 4 just keep the hint away; the fifth card moves the game on.
      if (mugShotDragDropItemCounter >= kMugShots) {
        SetGameState(GameState::ShowPolice);
        co_return;
      }
    }
  }
}

engine::Routine SecondGameManager::ShowPolice() {
  if (auto* police = policeObject.get()) police->SetActive(true);
  co_await engine::NextFrame();
  if (isNewState) co_return;
  co_await engine::WaitForSeconds(3);
  if (isNewState) co_return;
  SetGameState(GameState::ShowLine);
}

engine::Routine SecondGameManager::ShowLine() {
  // Cleared before the tween starts, so the end of an earlier slide cannot pass for the end of
  // this one.
  lineEnded_ = false;
  const engine::Vec3 target = WallHeights::LineTarget(CharacterManager::criminalData.legType);
  engine::GameObject* line = lineObject.get();
  engine::TweenPosition* tween = nullptr;
  if (line) {
    line->SetActive(true);
    tween = line->GetComponentInParent<engine::TweenPosition>();
  }
  if (tween) {
    // Target and callback are set before the slide starts, so it heads for the right height and
    // its end is not missed.
    tween->to = target;
    tween->AddOnFinished([this] { lineEnded_ = true; }, true);
    tween->PlayForward();
  } else {
    // Nothing to slide it with: the line stands at the height at once.
    engine::Log::Error("[Error] SecondGameManager: the height line has no position tween");
    if (line) line->transform().SetLocalPosition(target);
    lineEnded_ = true;
  }
  for (;;) {
    co_await engine::NextFrame();
    if (isNewState) co_return;
    if (lineEnded_) {
      SetGameState(GameState::SelectPhase);
      co_return;
    }
  }
}

engine::Routine SecondGameManager::SelectPhase() {
  // As in game one, the constant named for the next game is the number of arrests that wins this
  // one.
  return MiniGamePhases::Select(CharacterManager::thirdGameSuspectTotal, isNewState,
                                [this] { SetGameState(GameState::Reward); });
}

engine::Routine SecondGameManager::Reward() {
  return MiniGamePhases::Reward(2, "GameScene_03", isNewState);
}
