/*
 * Turns four plain numbers into the look of a photo frame. Start applies tilt, background and tape
 * once; Update then compares each wanted value with the last applied one and redoes only what
 * changed. Each Apply method ends by recording its value, which stops the work from repeating
 * every frame.
 */
#include "suspects/PolaroidSpriteManager.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

PD_COMPONENT(PolaroidSpriteManager);

namespace {

// A bad index is logged and the old sprite stays; the caller still records the index, so the error
// comes once per change. With 3 sprites, 0 to 2 are valid.
void SetFrom(engine::SpriteRenderer* slot, const std::vector<engine::Asset<engine::Sprite>>& list,
             int index, const char* what) {
  if (!slot) return;
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::Log::Error("[Error] PolaroidSpriteManager: no " + std::string(what) + " " +
                       std::to_string(index));
    return;
  }
  slot->sprite = list[static_cast<size_t>(index)];
}

}  // namespace

void PolaroidSpriteManager::Awake() {
  if (auto* s = polaroidSlot.get()) polaroidTransform = s->gameObject();
  if (auto* s = polaroidBackgroundSlot.get()) polaroidBackgroundTransform = s->gameObject();
}

// Both sprite indexes and their current copies default to 0, so Update alone would not draw entry
// 0.
void PolaroidSpriteManager::Start() {
  ApplyRotation();
  ApplyBackground();
  ApplyTape();
}

void PolaroidSpriteManager::Update() {
  if (rotateValue != currentRotateVaule) ApplyRotation();
  if (locationValue != currentLocationValue) ApplyLocation();
  if (backgroundSpriteIndex != currentBackgroundSpriteIndex) ApplyBackground();
  if (tapeSpriteIndex != currentTapeSpriteIndex) ApplyTape();
}

void PolaroidSpriteManager::ApplyRotation() {
  const float deg = static_cast<float>(rotateValue);
  if (auto* g = polaroidTransform.get()) g->transform().SetRotation(deg);
  // Photo and background turn by the same angle so they stay aligned.
  if (auto* g = polaroidBackgroundTransform.get()) g->transform().SetRotation(deg);
  currentRotateVaule = rotateValue;
}

void PolaroidSpriteManager::ApplyLocation() {
  auto& t = transform();
  t.SetLocalPosition({t.localPosition().x, static_cast<float>(locationValue), 0});
  currentLocationValue = locationValue;
}

void PolaroidSpriteManager::ApplyBackground() {
  SetFrom(polaroidBackgroundSlot.get(), polaroidBackgroundSprites, backgroundSpriteIndex,
          "background");
  currentBackgroundSpriteIndex = backgroundSpriteIndex;
}

void PolaroidSpriteManager::ApplyTape() {
  SetFrom(tapeSlot.get(), tapeSprites, tapeSpriteIndex, "tape");
  currentTapeSpriteIndex = tapeSpriteIndex;
}
