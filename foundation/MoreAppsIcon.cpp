/*
 * Puts one randomly picked texture on the image at Start, and does nothing without an image or
 * textures.
 */
#include "foundation/MoreAppsIcon.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"

PD_COMPONENT(MoreAppsIcon);

void MoreAppsIcon::Start() {
  if (!m_showTexture || m_textures.empty()) return;
  const int i = engine::Random::Range(0, static_cast<int>(m_textures.size()));
  m_showTexture->texture = m_textures[static_cast<size_t>(i)];
}
