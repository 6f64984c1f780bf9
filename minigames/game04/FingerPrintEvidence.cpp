/*
 * Announces through a static event that the spot was found, whether by a click or by the
 * magnifier's collider; both paths pass through Reach, so the first one wins.
 */
#include "minigames/game04/FingerPrintEvidence.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "minigames/frame/FrameSound.h"
#include "minigames/game04/UIDragDropDerivedItem.h"

PD_COMPONENT(FingerPrintEvidence);

void FingerPrintEvidence::Start() {
  // The flag is static and outlives the object, so each start has to rearm it.
  isFirstClick = true;
}

bool FingerPrintEvidence::Reach() {
  if (!isFirstClick) return false;
  isFirstClick = false;
  return true;
}

void FingerPrintEvidence::OnClick() {
  if (!Reach()) return;
  FrameSound::Play(clickAudioClip);
  OnEventHandler();
}

void FingerPrintEvidence::OnTriggerEnter2D(engine::BoxCollider2D& other) {
  engine::GameObject* magnifier = other.gameObject();
  if (!magnifier || magnifier->name() != kMagnifierName) return;
  // A magnifier arriving after the spot was found (a tap got there first) changes nothing.
  if (!Reach()) return;
  // The drag is ended and the magnifier's collider switched off before listeners hear of the find.
  if (auto* item = magnifier->GetComponent<UIDragDropDerivedItem>()) item->StopDragging(nullptr);
  other.SetEnabled(false);
  OnEventHandler();
}
