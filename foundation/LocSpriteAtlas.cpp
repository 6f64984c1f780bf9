/*
 * On Awake, turns the key into a sprite path through the localisation table, loads that sprite and
 * hands it to the image. An empty key or a failed load hands over a null sprite instead.
 */
#include "foundation/LocSpriteAtlas.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "platform/Platform.h"

PD_COMPONENT(LocSpriteAtlas);

void LocSpriteAtlas::Awake() {
  if (!m_targetSprite) return;
  const std::string path = m_targetKey.empty()
                               ? std::string()
                               : platform::Platform::Get().localization().Text(m_targetKey);
  std::shared_ptr<engine::Sprite> sprite;
  if (!path.empty()) sprite = engine::Resources::Load<engine::Sprite>(path);
  // An empty path is passed over without a log entry; only one that loads nothing is reported.
  if (!path.empty() && !sprite)
    engine::Log::Error("[Error] LocSpriteAtlas: term '" + m_targetKey + "' names no sprite ('" +
                       path + "')");
  m_targetSprite->SetSprite(sprite);
}
