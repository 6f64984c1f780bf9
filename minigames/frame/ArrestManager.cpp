/*
 * Judges a click on a suspect while the shared isStartArrest gate is open, tells the listeners,
 * and closes itself to further clicks once the criminal is caught.
 */
#include "minigames/frame/ArrestManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "minigames/frame/FrameSound.h"

PD_COMPONENT(ArrestManager);

void ArrestManager::StartArrest() {
  arrestCount = 0;
  isStartArrest = true;
}

void ArrestManager::EndArrest() {
  isStartArrest = false;
}

void ArrestManager::ResetForNewVisit() {
  arrestCount = 0;
  isStartArrest = false;
}

void ArrestManager::Awake() {
  suspect = GetComponent<Suspect>();
  isFinished = false;
}

void ArrestManager::OnClick() {
  if (!isStartArrest || isFinished) return;
  Suspect* figure = suspect.get();
  const bool criminal = figure && figure->IsCriminal();
  // Listeners run before the count changes, so arrestCount does not yet include this pick.
  OnArrestedHandler(criminal);
  if (!criminal) {
    if (figure) figure->OnAnimation_X();
    FrameSound::Play(wrongAudioClip);
    return;
  }
  figure->OnAnimation_O();
  const int i = engine::Random::RangeInclusive(0, 2);
  // The draw is fixed at 0 to 2; a shorter list leaves some draws silent.
  if (i < static_cast<int>(rightAudioClip.size()))
    FrameSound::Play(rightAudioClip[static_cast<size_t>(i)]);
  engine::GameObject* marker = arrestObject.get();
  if (marker && marker->activeSelf()) return;
  if (marker) marker->SetActive(true);
  ++arrestCount;
  isFinished = true;
}
