/*
 * Runs the ending in two states. Start subscribes to the jail animation, poses the figures and
 * saves the raised completion count; the animation's event then sets animationEnd, which
 * IntroPhase polls each frame before switching to ShowGiftBox. Going through a flag means an event
 * that comes before IntroPhase runs is not lost.
 */
#include "minigames/ending/EndingGameManager.h"

#include <exception>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/ui/PlaySound.h"
#include "foundation/LocalDatabase.h"
#include "framework/analytics/QmAnalyticsManager.h"
#include "minigames/ending/EndingJailAnimation.h"
#include "minigames/frame/BaseGameManager.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(EndingGameManager);

namespace {
constexpr char kJailListener = 0;  // tags this manager's subscription
}  // namespace

// MID leaves the switch for the shared return, so it and a value outside the listed ones give 0.
float EndingGameManager::FigureHeight(CHARACTER_LEG_TYPE leg) {
  switch (leg) {
    case CHARACTER_LEG_TYPE::LONG:
      return 1.0f;
    case CHARACTER_LEG_TYPE::SHORT:
      return -1.4f;
    case CHARACTER_LEG_TYPE::MID:
      break;
  }
  return 0.0f;
}

void EndingGameManager::Start() {
  // Held weakly: a listener the engine took down without OnDisable is never called.
  EndingJailAnimation::OnAnimationHandler.Add(
      this, &kJailListener, [self = engine::Ref<EndingGameManager>(this)](std::string e) {
        if (auto* manager = self.get()) manager->OnAnimationHandler(std::move(e));
      });
  // A std::exception thrown while setting up the suspects is logged and goes no further, so the
  // play-through is still counted and saved.
  try {
    if (CharacterManager::Instance())
      CharacterManager::ActiveSuspsects(std::span<const engine::Ref<Suspect>>(suspects), true);
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("EndingGameManager: ") + e.what());
  }
  for (const auto& ref : suspects) {
    Suspect* figure = ref.get();
    if (!figure) continue;
    figure->OnAnimation_Ending();
    figure->transform().SetLocalPosition(
        {0, FigureHeight(CharacterManager::criminalData.legType), 0});
  }
  BaseGameManager::GameCompleteCount += 1;
  if (auto* db = LocalDatabase::Instance())
    db->SaveData(kCompleteCountKey, BaseGameManager::GameCompleteCount);
  engine::Prefs::Save();
  QmAnalyticsManager::SetScreenView("EndingScene");
}

void EndingGameManager::OnDisable() {
  // The pair must be the one Start passed to Add.
  EndingJailAnimation::OnAnimationHandler.Remove(this, &kJailListener);
}

void EndingGameManager::OnAnimationHandler(std::string /*e*/) {
  // Particles already running are left alone instead of being started again.
  if (auto* p = particle.get(); p && p->isStopped()) p->Play();
  animationEnd = true;
}

engine::Routine EndingGameManager::StateRoutine(GameState state) {
  switch (state) {
    case GameState::IntroPhase:
      return IntroPhase();
    case GameState::ShowGiftBox:
      return ShowGiftBox();
  }
  return {};
}

engine::Routine EndingGameManager::IntroPhase() {
  for (;;) {
    co_await engine::NextFrame();
    // A state change asked for elsewhere wins over the animation's end.
    if (isNewState) co_return;
    if (animationEnd) {
      SetGameState(GameState::ShowGiftBox);
      animationEnd = false;
      co_return;
    }
  }
}

engine::Routine EndingGameManager::ShowGiftBox() {
  // Once the box is out, the loop below keeps this state alive until another is asked for.
  co_await engine::WaitForSeconds(kGiftBoxDelay);
  if (auto* box = giftBoxContainer.get(); box && !box->activeSelf()) box->SetActive(true);
  engine::PlaySound::Play(giftBoxAudioClip);
  while (!isNewState) co_await engine::NextFrame();
}
