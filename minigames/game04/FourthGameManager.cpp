/*
 * Drives game four through search, brushing, scanning, selection and reward, with one coroutine
 * per state chosen by StateRoutine. Static events from the fingerprint spot and the magnifying
 * glass do not change the state themselves: their handlers set isEvent and isFound, and the phase
 * concerned polls its flag once a frame. A find is therefore remembered even if it comes before
 * that phase runs. Panels, officer, finger cards and monitor are switched from the routines, and
 * the wait times set the pace.
 */
#include "minigames/game04/FourthGameManager.h"

#include <exception>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/analytics/QmAnalyticsManager.h"
#include "minigames/frame/ArrestManager.h"
#include "minigames/frame/BaseGameManager.h"
#include "minigames/frame/FrameSound.h"
#include "minigames/frame/RewardSteps.h"
#include "minigames/game04/FingerPrintEvidence.h"
#include "minigames/game04/MagnifyingGlass.h"
#include "minigames/game04/UIDragDropDerivedItem.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(FourthGameManager);

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  // Skips unset references and objects already in the wanted state, so SetActive is called only
  // for a real change.
  if (auto* o = obj.get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void FourthGameManager::Start() {
  CharacterManager::Instance();  // the line-up, when the game starts here
  FingerPrintEvidence::OnEventHandler.Add(this, &FourthGameManager::OnEventHandler);
  MagnifyingGlass::OnFoundHandler.Add(this, &FourthGameManager::OnFoundHandler);
  QmAnalyticsManager::SetScreenView("GameScene_04");
}

void FourthGameManager::OnDisable() {
  // The events are static and outlive this manager, so its handlers have to be taken off again.
  FingerPrintEvidence::OnEventHandler.Remove(this, &FourthGameManager::OnEventHandler);
  MagnifyingGlass::OnFoundHandler.Remove(this, &FourthGameManager::OnFoundHandler);
}

// An engine that goes away takes its objects without callbacks: no listener outlives them.
FourthGameManager::~FourthGameManager() {
  FingerPrintEvidence::OnEventHandler.RemoveAll(this);
  MagnifyingGlass::OnFoundHandler.RemoveAll(this);
}

void FourthGameManager::OnEventHandler() {
  if (auto* officer = police.get()) officer->OnAnimation_Idle();
  isEvent = true;
}

void FourthGameManager::OnFoundHandler(int count, int total) {
  // Only the full count finishes the brushing: 2 of 3 changes nothing, 3 of 3 sets the flag.
  if (count == total) isFound = true;
}

engine::Routine FourthGameManager::StateRoutine(GameState state) {
  switch (state) {
    case GameState::IntroPhase:
      return IntroPhase();
    case GameState::SearchPhase:
      return SearchPhase();
    case GameState::BrushPhase:
      return BrushPhase();
    case GameState::ScanPhase:
      return ScanPhase();
    case GameState::SelectPhase:
      return SelectPhase();
    case GameState::Reward:
      return Reward();
  }
  // Reached only for a value outside the enum, and gives an empty routine.
  return {};
}

engine::Routine FourthGameManager::IntroPhase() {
  co_await engine::NextFrame();
  co_await engine::WaitForSeconds(1);
  SetGameState(GameState::SearchPhase);
}

engine::Routine FourthGameManager::SearchPhase() {
  Show(searchPanelObject, true);
  Show(scanPanelObject, false);
  if (auto* officer = police.get()) officer->OnAnimation_Q();
  Show(arrowGuideObject, true);
  for (;;) {
    // Tested before the first wait, so a find made during the intro is acted on in the same pass.
    if (isEvent) {
      Show(arrowGuideObject, false);
      // A tap during the intro reached the spot before he offered the magnifier: he puts it
      // away again rather than offer it behind the close-up.
      if (auto* officer = police.get()) officer->OnAnimation_Idle();
      SetGameState(GameState::BrushPhase);
      // Consumed here, so that another search would wait for a new find.
      isEvent = false;
      co_return;
    }
    co_await engine::NextFrame();
    if (isNewState) co_return;
  }
}

engine::Routine FourthGameManager::BrushPhase() {
  // Hides the magnifier copy left from the drag, which would otherwise stay around during the
  // close-up.
  Show(UIDragDropDerivedItem::clone, false);
  Show(brushGamePanel, true);
  co_await engine::NextFrame();
  for (;;) {
    if (isNewState) co_return;
    if (isFound) {
      Show(starObject, true);
      FrameSound::Play(foundAudioClip);
      // Leaves the star visible for two seconds before the close-up shuts.
      co_await engine::WaitForSeconds(2);
      Show(brushGamePanel, false);
      SetGameState(GameState::ScanPhase);
      isFound = false;
      co_return;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine FourthGameManager::ScanPhase() {
  // The scan panel is opened before the suspects are looked up, so the figures on it are already
  // active.
  Show(scanPanelObject, true);
  Show(searchPanelObject, false);
  const std::vector<Suspect*> figures = engine::Engine::Current().FindObjectsOfType<Suspect>();
  try {
    CharacterManager::ActiveSuspsects(std::span<Suspect* const>(figures), true);
  } catch (const std::exception& e) {
    // An error in setting up the suspects is logged and the scan goes on.
    engine::Log::Exception(std::string("FourthGameManager: ") + e.what());
  }
  co_await engine::NextFrame();
  co_await engine::WaitForSeconds(1);
  // The timeline runs from here: the cards start after about 1 second, the scan at 3, and the
  // selection at 8.
  for (auto& print : fingerPrints)
    if (auto* p = print.get()) p->OnAnimation_Finger();
  co_await engine::WaitForSeconds(2);
  if (auto* monitor = fingerPrintMonitor.get()) monitor->OnAnimation_Scan();
  co_await engine::WaitForSeconds(5);
  SetGameState(GameState::SelectPhase);
}

engine::Routine FourthGameManager::SelectPhase() {
  ArrestManager::StartArrest();
  for (;;) {
    // Checked once a frame, so the phase ends by polling the arrest count and not from the arrest
    // event.
    if (ArrestManager::arrestCount == CharacterManager::fifthGameSuspectTotal) {
      SetGameState(GameState::Reward);
      ArrestManager::EndArrest();
      co_return;
    }
    co_await engine::NextFrame();
    if (isNewState) co_return;
  }
}

engine::Routine FourthGameManager::Reward() {
  // Awaited to its end, so the next button cannot appear before the badge and stamp steps are
  // over.
  co_await StartRoutine(RewardSteps::BadgeThenStamp(4), "BadgeThenStamp");
  co_await engine::WaitForSeconds(1);
  if (auto* frame = BaseGameManager::Find()) frame->ShowNextButton("GameScene_05");
  // Nothing is left to do; the routine just stays alive until the state changes.
  for (;;) {
    co_await engine::NextFrame();
    if (isNewState) co_return;
  }
}
