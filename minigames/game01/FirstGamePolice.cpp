/*
 * Drives the officer's card and gestures. While enabled he listens to ArrestManager: a right
 * arrest sets off the thumbs-up, a wrong one is ignored. Clicks and the manager's tutorial share
 * OnAnimation_Question, which updates the picture before the gesture.
 */
#include "minigames/game01/FirstGamePolice.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "minigames/frame/ArrestManager.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(FirstGamePolice);

void FirstGamePolice::Awake() {
  animator = GetComponent<engine::Animator>();
}

void FirstGamePolice::OnEnable() {
  ArrestManager::OnArrestedHandler.Add(this, &FirstGamePolice::OnArrested);
}

void FirstGamePolice::OnDisable() {
  ArrestManager::OnArrestedHandler.Remove(this, &FirstGamePolice::OnArrested);
}

void FirstGamePolice::OnClick() {
  OnAnimation_Question();
}

void FirstGamePolice::OnAnimation_Question() {
  // Tops count from 1 and pictures from 0, so top 3 takes entry 2. Top 0 gives -1, which is
  // logged; the card then keeps its earlier picture and the gesture still plays.
  hintIndex = CharacterManager::criminalData.topNumber - 1;
  if (hintIndex >= 0 && hintIndex < static_cast<int>(hintSprites.size())) {
    if (auto* slot = hintSlot.get()) slot->sprite = hintSprites[static_cast<size_t>(hintIndex)];
  } else {
    engine::Log::Error("[Error] FirstGamePolice: no picture for top " +
                       std::to_string(hintIndex + 1));
  }
  Trigger(AnimationState::Question);
}

void FirstGamePolice::OnAnimation_Thumb() {
  Trigger(AnimationState::Thumb);
}

void FirstGamePolice::OnArrested(bool isCriminal) {
  if (isCriminal) OnAnimation_Thumb();
}

void FirstGamePolice::Trigger(AnimationState state) {
  if (auto* a = animator.get()) a->SetTrigger(engine::EnumToString(state));
}
