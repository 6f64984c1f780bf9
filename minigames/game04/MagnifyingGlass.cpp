/*
 * Turns time spent brushing into pictures of the criminal's fingerprint. The trigger callbacks
 * note whether the brush touches the glass, Update adds up the time while it does, and StageAt
 * turns that sum into the stage that Show draws and OnFoundHandler reports. Start has to run
 * before the first Update, because Show picks the print by the index set there.
 */
#include "minigames/game04/MagnifyingGlass.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(MagnifyingGlass);

void MagnifyingGlass::Start() {
  index = CharacterManager::criminalData.fingerPrintNumber - 1;
  Show(1);
}

// A boundary belongs to the later stage: with requirementTime 1.5, 2.9 seconds give stage 2 and
// exactly 3.0 give stage 3.
int MagnifyingGlass::StageAt(float t) const {
  const float r = requirementTime;
  if (t < r) return 1;
  if (t < 2 * r) return 2;
  if (t < 3 * r) return 3;
  return 4;
}

// The touch flag changes only on enter and exit, so the brush's animator must also be active for
// the time to count.
bool MagnifyingGlass::BrushHeld() const {
  const engine::Animator* a = brushAnimation.get();
  return isEnterBrush && a && a->isActiveAndEnabled();
}

void MagnifyingGlass::Update() {
  engine::GameObject* dust = dustObject.get();
  if (!BrushHeld()) {
    if (dust && dust->activeSelf()) dust->SetActive(false);
    return;
  }
  timer += engine::Time::deltaTime();
  if (dust && !dust->activeSelf()) dust->SetActive(true);
  // Past the last stage the print stays clear and nothing more is told.
  if (timer < requirementTime || timer >= 4 * requirementTime) return;
  // The timer lies between one and four times requirementTime here, so the stage is 2, 3 or 4.
  const int stage = StageAt(timer);
  Show(stage);
  OnFoundHandler(stage, foundTotal);
}

void MagnifyingGlass::Show(int stage) {
  // A fingerPrintNumber of 0 gives index -1, which must be caught before the cast to size_t makes
  // it a huge position.
  const bool known = index >= 0 && index < static_cast<int>(datas.size()) &&
                     stage - 1 < static_cast<int>(datas[static_cast<size_t>(index)].sprites.size());
  if (!known) {
    engine::Log::Error("[Error] MagnifyingGlass: no picture of print " + std::to_string(index + 1) +
                       " at stage " + std::to_string(stage));
    return;
  }
  if (auto* slot = fingerPrintSlot.get())
    slot->sprite = datas[static_cast<size_t>(index)].sprites[static_cast<size_t>(stage - 1)];
}

void MagnifyingGlass::OnTriggerEnter2D(engine::BoxCollider2D& other) {
  if (other.gameObject() && other.gameObject()->name() == kBrushName) isEnterBrush = true;
}

void MagnifyingGlass::OnTriggerExit2D(engine::BoxCollider2D& other) {
  if (other.gameObject() && other.gameObject()->name() == kBrushName) isEnterBrush = false;
}
