#include "scenes/main/MenuSoundToggle.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

PD_COMPONENT(MenuSoundToggle);

namespace {

void ApplyToEngine(bool muted) {
  if (!engine::Engine::HasCurrent()) return;
  if (auto* audio = engine::Engine::Current().GetSystem<engine::AudioSystem>())
    audio->mixer().SetAllMuted(muted);
}

}  // namespace

bool MenuSoundToggle::IsMuted() {
  return engine::Prefs::GetInt(kKey, 0) == 1;
}

void MenuSoundToggle::SetMuted(bool muted) {
  engine::Prefs::SetInt(kKey, muted ? 1 : 0);
  // Saved at once: a parent who turns the sound off expects it off after a crash too.
  engine::Prefs::Save();
  ApplyToEngine(muted);
  engine::Log::Info(std::string("[Debug] Sound ") + (muted ? "off" : "on"));
}

void MenuSoundToggle::ApplyStored() {
  ApplyToEngine(IsMuted());
}

void MenuSoundToggle::Awake() {
  ApplyStored();
  ShowLook();
}

void MenuSoundToggle::OnClick() {
  SetMuted(!IsMuted());
  ShowLook();
}

void MenuSoundToggle::ShowLook() {
  const std::string& base = IsMuted() ? offSpritePath : onSpritePath;
  if (base.empty()) return;
  auto normal = engine::Resources::Load<engine::Sprite>(base + "_normal");
  auto pressed = engine::Resources::Load<engine::Sprite>(base + "_pressed");
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetSprite(normal);
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    button->normalSprite = engine::Asset<engine::Sprite>(normal);
    button->pressedSprite = engine::Asset<engine::Sprite>(pressed);
  }
}
