/*
 * Shows one trophy's place and answers its clicks. Start picks the lit, locked and shining objects
 * from the store and TrophyManager; OnClick then judges by which objects are active, without
 * asking the store again. A click on a locked one raises the shared popup request, which the scene
 * manager's loop acts on.
 */
#include "minigames/award/Trophy.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/PlaySound.h"
#include "foundation/LocalDatabase.h"
#include "minigames/award/AwardSceneManager.h"
#include "minigames/award/TrophyManager.h"

PD_COMPONENT(Trophy);

namespace {
void Show(engine::GameObject* obj, bool shown) {
  if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}
}  // namespace

void Trophy::Awake() {
  animator = GetComponent<engine::Animator>();
}

void Trophy::Start() {
  auto* db = LocalDatabase::Instance();
  const bool owned = db && db->LoadData_TypeBool(gameObject()->name(), false);
  Show(onObject.get(), owned);
  Show(offObject.get(), !owned);
  auto* trophies = TrophyManager::Instance();
  // 0 stands for no recent trophy, so nothing shines then.
  const int recent = trophies ? trophies->GetRecentlyAcquired() : 0;
  Show(shineObject.get(),
       recent != 0 && gameObject()->name() == TrophyManager::GetKeyString(recent));
}

bool Trophy::IsLit() const {
  const auto* on = onObject.get();
  const auto* off = offObject.get();
  return on && on->activeSelf() && !(off && off->activeSelf());
}

void Trophy::OnClick() {
  if (IsLit()) {
    if (auto* a = animator.get()) a->SetTrigger("Touch");
    if (!onAudioClips.empty()) {
      // Both ends are included, hence the - 1: three clips give 0 to 2.
      const int i = engine::Random::RangeInclusive(0, static_cast<int>(onAudioClips.size()) - 1);
      engine::PlaySound::Play(onAudioClips[static_cast<size_t>(i)]);
    }
    return;
  }
  AwardSceneManager::isShownPopup = true;
  engine::PlaySound::Play(offAudioClip);
}
