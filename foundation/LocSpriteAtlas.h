#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

// A picture with words in it, in the player's language: the localisation table names, for the
// term, the sprite to show in each language.
class LocSpriteAtlas : public engine::Component {
 public:
  engine::Ref<engine::Image> m_targetSprite;
  std::string m_targetKey;

  void Awake() override;

  template <class V>
  void Fields(V& v) {
    v("m_targetSprite", m_targetSprite);
    v("m_targetKey", m_targetKey);
  }
};
