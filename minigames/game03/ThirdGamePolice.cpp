/*
 * Performs the officer's side of the photograph: the flash and click, the contents of the picture,
 * and his movement triggers. ThirdGameManager calls ShowTakeAPicture first and ShowPicture later,
 * once he has been told to leave. ShowPicture reads CharacterManager::criminalData, which
 * therefore has to be filled by then.
 */
#include "minigames/game03/ThirdGamePolice.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/PlaySound.h"
#include "foundation/CameraFade.h"
#include "suspects/CharacterManager.h"

PD_COMPONENT(ThirdGamePolice);

void ThirdGamePolice::Awake() {
  animator = GetComponent<engine::Animator>();
}

void ThirdGamePolice::ShowTakeAPicture() {
  CameraFade::StartAlphaFade(engine::Color{1, 1, 1, 1}, true, kFlashSeconds, 0);
  engine::PlaySound::Play(takeAPictureAudioClip);
}

// The returned pointer refers to a list inside hintAccessories, so it is valid only as long as
// this component.
const std::vector<engine::Asset<engine::Sprite>>* ThirdGamePolice::AccessoryPictures(
    ACCESSORY_PARTS part) const {
  switch (part) {
    case ACCESSORY_PARTS::MUS:
      return &hintAccessories.muss;
    case ACCESSORY_PARTS::BAG:
      return &hintAccessories.bags;
    case ACCESSORY_PARTS::HAT:
      return &hintAccessories.hats;
    case ACCESSORY_PARTS::EYEWEAR:
      return &hintAccessories.eyeWears;
    case ACCESSORY_PARTS::NECK:
      return &hintAccessories.ties;
  }
  return nullptr;
}

void ThirdGamePolice::ShowPicture() {
  const PackageData_Criminal& criminal = CharacterManager::criminalData;
  const auto* pictures = AccessoryPictures(criminal.accessoryParts);
  // Accessory numbers count from 1: number 3 takes index 2, while 0 gives -1 and ends in the error
  // branch.
  const int index = criminal.accessoryNumber - 1;
  if (pictures && index >= 0 && index < static_cast<int>(pictures->size())) {
    if (auto* slot = hintSlot.get()) slot->sprite = (*pictures)[static_cast<size_t>(index)];
  } else {
    // The accessory slot keeps its old sprite here, but the frame and the picture are still shown.
    engine::Log::Error("[Error] ThirdGamePolice: no picture for accessory " +
                       ToString(criminal.accessoryParts) + " " +
                       std::to_string(criminal.accessoryNumber));
  }
  if (!hintFrameSprites.empty()) {
    // The result is used as an index unchecked, which relies on Range excluding its upper bound:
    // four frames give 0 to 3.
    const int frame = engine::Random::Range(0, static_cast<int>(hintFrameSprites.size()));
    if (auto* slot = hintFrameSlot.get())
      slot->sprite = hintFrameSprites[static_cast<size_t>(frame)];
  }
  if (auto* picture = pictureObject.get()) picture->SetActive(true);
}

void ThirdGamePolice::OnAnimation_Cam() {
  Trigger(AnimationState::Cam);
}

void ThirdGamePolice::OnAnimation_In() {
  Trigger(AnimationState::In);
}

void ThirdGamePolice::OnAnimation_Out() {
  Trigger(AnimationState::Out);
}

void ThirdGamePolice::Trigger(AnimationState state) {
  // The enum member's name is the trigger name, so renaming a member means renaming the Animator's
  // trigger too.
  if (auto* a = animator.get()) a->SetTrigger(engine::EnumToString(state));
}
