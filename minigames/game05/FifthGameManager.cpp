/*
 * Runs the phases of game five as coroutines, from the opening through the chase and the arrest to
 * the reward. Static events and the tween's callback only set flags; the phase routines watch
 * these frame by frame and move on through SetGameState. Once isNewState is set, a waiting loop
 * ends itself, so that an old phase does not go on acting beside the new one.
 */
#include "minigames/game05/FifthGameManager.h"

#include <exception>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "foundation/CameraFade.h"
#include "foundation/LoadingSceneManager.h"
#include "foundation/RoutineUtils.h"
#include "framework/analytics/QmAnalyticsManager.h"
#include "minigames/frame/FrameSound.h"
#include "minigames/frame/RewardSteps.h"
#include "minigames/game05/FifthGamePolice.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(FifthGameManager);

namespace {

// A missing object is passed over, and SetActive is called only when the state really changes.
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (auto* o = obj.get(); o && o->activeSelf() != on) o->SetActive(on);
}

void Dress(const FifthGameManager::Slots& slots, const FifthGameManager::Sprites& sprites,
           int top) {
  // Tops count from 1: with five pictures, 1 to 5 map to positions 0 to 4. A 0 or a 6 is logged
  // and the slots keep the picture they have.
  if (top < 1 || top > static_cast<int>(sprites.size())) {
    engine::Log::Error("[Error] FifthGameManager: no hand picture for top " + std::to_string(top));
    return;
  }
  for (const auto& slot : slots)
    if (auto* s = slot.get()) s->sprite = sprites[static_cast<size_t>(top - 1)];
}

}  // namespace

void FifthGameManager::Start() {
  CharacterManager::Instance();  // the line-up, when the game starts here
  const int top = CharacterManager::criminalData.topNumber;
  Dress(handCrSlots, handCrSprites, top);
  Dress(handEndSlots, handEndSprites, top);
  FifthGamePolice::OnArrestedHandler.Add(this, &FifthGameManager::OnArrestedHandler);
  LastGamePolice::OnAnimationHandler.Add(this, &FifthGameManager::OnAnimationHandler);
  QmAnalyticsManager::SetScreenView("GameScene_05");
}

void FifthGameManager::OnDisable() {
  FifthGamePolice::OnArrestedHandler.Remove(this, &FifthGameManager::OnArrestedHandler);
  LastGamePolice::OnAnimationHandler.Remove(this, &FifthGameManager::OnAnimationHandler);
}

// An engine that goes away takes its objects without callbacks: no listener outlives them.
FifthGameManager::~FifthGameManager() {
  FifthGamePolice::OnArrestedHandler.RemoveAll(this);
  LastGamePolice::OnAnimationHandler.RemoveAll(this);
}

void FifthGameManager::OnTrackingIntroFinished() {
  isTrackingIntro = true;
}

void FifthGameManager::OnArrestedHandler() {
  isArrested = true;
}

void FifthGameManager::OnAnimationHandler(LastGamePolice::AnimationType type,
                                          LastGamePolice::AnimationState state) {
  // An animation event that could not be parsed arrives as (None, None) and is dropped here too.
  if (type != LastGamePolice::AnimationType::Move) return;
  if (state == LastGamePolice::AnimationState::End)
    isAnimationEnd = true;
  else if (state == LastGamePolice::AnimationState::Start)
    FrameSound::Play(lastAudioClip);
}

engine::Routine FifthGameManager::StateRoutine(GameState state) {
  switch (state) {
    case GameState::TrackingIntroPhase:
      return TrackingIntroPhase();
    case GameState::Tracking:
      return Tracking();
    case GameState::Arrest:
      return Arrest();
    case GameState::Reward:
      return Reward();
  }
  return {};
}

void FifthGameManager::HandOutCriminal() {
  const std::vector<Suspect*> figures = engine::Engine::Current().FindObjectsOfType<Suspect>();
  // A failed hand-out is logged and swallowed, so the phase that asked for it still goes on.
  try {
    CharacterManager::ActiveSuspsects(std::span<Suspect* const>(figures), true);
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("FifthGameManager: ") + e.what());
  }
}

engine::Routine FifthGameManager::TrackingIntroPhase() {
  Show(trackingPanel, true);
  Show(arrestPanel, false);
  HandOutCriminal();
  if (auto* tween = introTween.get()) {
    // The tween may finish after this manager is gone, so the callback holds a Ref and checks it
    // instead of capturing a bare pointer.
    engine::Ref<FifthGameManager> self(this);
    tween->AddOnFinished(
        [self] {
          if (auto* m = self.get()) m->OnTrackingIntroFinished();
        },
        true);
    tween->PlayForward();
  } else {
    engine::Log::Error("[Error] FifthGameManager: no opening tween; the chase starts at once");
    // Without a tween nothing would ever set the flag and the game would stay in the opening. Set
    // here, it lets GoOnWhen move on at its first check.
    isTrackingIntro = true;
  }
  co_await StartRoutine(GoOnWhen(isTrackingIntro, GameState::Tracking), "GoOnWhen");
}

// The coroutine keeps the reference across frames, so the flag must outlive it; the callers pass
// members of this manager. The flag is tested before the first wait, so one that is already set
// takes effect without losing a frame.
engine::Routine FifthGameManager::GoOnWhen(bool& flag, GameState next) {
  for (;;) {
    if (flag) {
      SetGameState(next);
      flag = false;
      co_return;
    }
    co_await engine::NextFrame();
    if (isNewState) co_return;
  }
}

void FifthGameManager::ShowTutorial() {
  // The flag marks a hint that is still due. Tracking clears it once the car has been tapped, and
  // then nothing is shown.
  if (!isTutorialShown) return;
  Show(tutorialObject, true);
  if (auto* hint = tutorialObject.get())
    if (auto* a = hint->GetComponent<engine::Animator>()) a->SetTrigger("Click");
  isTutorialShown = false;
}

engine::Routine FifthGameManager::Tracking() {
  StartRoutine(
      RoutineUtils::Timer(
          kHintDelay, [this] { isTutorialShown = true; }, [] {}, [this] { ShowTutorial(); }),
      "TutorialTimer");
  bool fading = false;
  for (;;) {
    if (FifthGamePolice::IsMovingCar) {
      isTutorialShown = false;
      Show(tutorialObject, false);
    }
    if (isArrested && !fading) {
      co_await engine::WaitForSeconds(kCatchToFade);
      // The state may have changed during the two seconds of waiting; a fade started now would
      // later force the game into Arrest.
      if (isNewState) co_return;
      engine::Ref<FifthGameManager> self(this);
      CameraFade::StartAlphaFade({1, 1, 1, 1}, false, kFadeSeconds, 0, [self] {
        if (auto* m = self.get()) m->SetGameState(GameState::Arrest);
      });
      isArrested = false;
      // The loop runs on until the fade's callback changes the state, and this keeps a second fade
      // from starting meanwhile.
      fading = true;
    }
    co_await engine::NextFrame();
    if (isNewState) co_return;
  }
}

engine::Routine FifthGameManager::Arrest() {
  Show(arrestPanel, true);
  Show(trackingPanel, false);
  HandOutCriminal();
  // The flag is set by the officer's "Move_End" event, so the reward waits until his walk is over.
  co_await StartRoutine(GoOnWhen(isAnimationEnd, GameState::Reward), "GoOnWhen");
}

engine::Routine FifthGameManager::Reward() {
  co_await StartRoutine(RewardSteps::BadgeThenStamp(5), "BadgeThenStamp");
  co_await engine::NextFrame();
  co_await engine::WaitForSeconds(1);
  if (!endingRequested) {
    // Never cleared again, so this manager loads the ending once at most, even if the reward phase
    // is entered a second time.
    endingRequested = true;
    LoadingSceneManager::LoadScene("EndingScene", engine::LoadSceneMode::Additive);
  }
  // The ending is loaded additively, beside this scene, so the phase idles here until another
  // state is set.
  for (;;) {
    co_await engine::NextFrame();
    if (isNewState) co_return;
  }
}
