/*
 * Shows the criminal's print and turns arrests and scans into Animator triggers. It listens to the
 * static arrest event only between OnEnable and OnDisable, while the scan is started from outside
 * by FourthGameManager.
 */
#include "minigames/game04/FingerPrintMonitor.h"

#include "engine/ComponentRegistry.h"
#include "minigames/frame/ArrestManager.h"
#include "minigames/frame/FrameSound.h"
#include "minigames/game04/FingerPrint.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(FingerPrintMonitor);

void FingerPrintMonitor::Awake() {
  animator = GetComponent<engine::Animator>();
}

void FingerPrintMonitor::Start() {
  // Needs criminalData filled before Start; a number without a picture is logged and the slot
  // stays as it was.
  FingerPrint::ShowNumbered(fingerPrintSlot.get(), fingerPrintSprites,
                            CharacterManager::criminalData.fingerPrintNumber, "monitor print");
}

void FingerPrintMonitor::OnEnable() {
  ArrestManager::OnArrestedHandler.Add(this, &FingerPrintMonitor::OnArrested);
}

void FingerPrintMonitor::OnDisable() {
  ArrestManager::OnArrestedHandler.Remove(this, &FingerPrintMonitor::OnArrested);
}

FingerPrintMonitor::~FingerPrintMonitor() {
  // Covers destruction without a preceding OnDisable, which would leave the static event holding a
  // dead listener.
  ArrestManager::OnArrestedHandler.RemoveAll(this);
}

// Arresting the criminal gives the O trigger, anyone else the X.
void FingerPrintMonitor::OnArrested(bool isCriminal) {
  if (isCriminal)
    OnAnimation_O();
  else
    OnAnimation_X();
}

void FingerPrintMonitor::OnAnimation_O() {
  Trigger("O");
}

void FingerPrintMonitor::OnAnimation_X() {
  Trigger("X");
}

void FingerPrintMonitor::OnAnimation_Scan() {
  Trigger("Scan");
  FrameSound::Play(audioClip);
}

void FingerPrintMonitor::Trigger(const char* name) {
  if (auto* a = animator.get()) a->SetTrigger(name);
}
