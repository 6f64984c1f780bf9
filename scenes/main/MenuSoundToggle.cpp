/*
 * Flips the sound manager's mute setting on a click and swaps the button's sprites to match. No
 * copy of the setting is kept here, so the look is read back from the manager on Awake and after
 * each click.
 */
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
#include "framework/sound/QmSoundManager.h"

PD_COMPONENT(MenuSoundToggle);

bool MenuSoundToggle::IsMuted() {
  return QmSoundManager::Instance()->IsMute();
}

// The sound manager keeps the choice (saved at once) and applies it to every sound.
void MenuSoundToggle::SetMuted(bool muted) {
  QmSoundManager::Instance()->Mute(muted);
  engine::Log::Info(std::string("[Debug] Sound ") + (muted ? "off" : "on"));
}

void MenuSoundToggle::Awake() {
  ShowLook();
}

void MenuSoundToggle::OnClick() {
  SetMuted(!IsMuted());
  ShowLook();
}

void MenuSoundToggle::ShowLook() {
  // Muted picks offSpritePath: a path of "ui/off" loads "ui/off_normal" and "ui/off_pressed". With
  // an empty path the sprites already on the object stay as they are.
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
