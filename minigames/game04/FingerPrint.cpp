/*
 * Fills the finger and print slots from the suspect's record when OnAnimation_Finger is called, so
 * the record must be in place by then, not at Awake.
 */
#include "minigames/game04/FingerPrint.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

PD_COMPONENT(FingerPrint);

void FingerPrint::Awake() {
  animator = GetComponent<engine::Animator>();
}

bool FingerPrint::ShowNumbered(engine::SpriteRenderer* slot,
                               const std::vector<engine::Asset<engine::Sprite>>& pictures,
                               int number, const char* what) {
  // Number 1 is index 0 and the list's size is the last valid number; anything outside leaves the
  // slot unchanged.
  if (number < 1 || number > static_cast<int>(pictures.size())) {
    engine::Log::Error(std::string("[Error] no ") + what + " picture for number " +
                       std::to_string(number));
    return false;
  }
  if (slot) slot->sprite = pictures[static_cast<size_t>(number - 1)];
  // True means the picture exists, even if there was no slot to put it in.
  return true;
}

void FingerPrint::OnAnimation_Finger() {
  const Suspect* figure = suspect.get();
  if (figure && figure->data && figure->data->item_unit && figure->data->item_character) {
    ShowNumbered(fingerSlot.get(), fingerSprties, figure->data->item_unit->skinNumber, "finger");
    ShowNumbered(fingerPrintSlot.get(), fingerPrintSprties,
                 figure->data->item_character->fingerPrintNumber, "fingerprint");
  } else {
    engine::Log::Error("[Error] FingerPrint '" + gameObject()->name() + "': no suspect record");
  }
  // The card still animates when the record is missing.
  if (auto* a = animator.get()) a->SetTrigger("Finger");
}
