/*
 * Opens the gift box on its first click, drawing a trophy through TrophyManager and showing its
 * picture, then brings up the button that Start hid.
 */
#include "minigames/ending/GiftBoxManager.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/PlaySound.h"
#include "minigames/award/TrophyManager.h"

PD_COMPONENT(GiftBoxManager);

void GiftBoxManager::Awake() {
  animator = GetComponent<engine::Animator>();
}

void GiftBoxManager::Start() {
  // The flag is static and outlives this object, so each visit has to clear it.
  isGetGiftBox = false;
  OnDismissButton();
}

void GiftBoxManager::OnClick() {
  if (!isGetGiftBox) {
    engine::PlaySound::Play(audioClip);
    if (auto* a = animator.get()) a->SetTrigger("Touch");
    auto* trophies = TrophyManager::Instance();
    const int n = trophies ? trophies->OnGetTrophy() : 0;
    if (n >= 1 && n <= static_cast<int>(sprites.size())) {
      if (auto* slot = spriteRenderer.get()) slot->sprite = sprites[static_cast<size_t>(n - 1)];
    } else {
      engine::Log::Error("[Error] GiftBoxManager: no picture for trophy " + std::to_string(n));
    }
    // Set even when no picture was found, so a later click cannot draw a second trophy.
    isGetGiftBox = true;
  }
  OnShowButton();
}

void GiftBoxManager::OnShowButton() {
  if (auto* b = buttonObject.get(); b && !b->activeSelf()) b->SetActive(true);
}

void GiftBoxManager::OnDismissButton() {
  if (auto* b = buttonObject.get(); b && b->activeSelf()) b->SetActive(false);
}
