#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"

// The maker's other-apps icon: one of its pictures, picked at random each time it shows up.
class MoreAppsIcon : public engine::Component {
 public:
  std::vector<engine::Asset<engine::Texture2D>> m_textures;
  engine::Ref<engine::RawImage> m_showTexture;

  void Start() override;

  template <class V>
  void Fields(V& v) {
    v("m_textures", m_textures);
    v("m_showTexture", m_showTexture);
  }
};
