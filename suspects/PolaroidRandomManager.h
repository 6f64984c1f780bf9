#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "suspects/PolaroidSpriteManager.h"

// Gives every photo frame of a group its own random tilt, height, background and tape.
class PolaroidRandomManager : public engine::Component {
 public:
  std::vector<engine::Ref<PolaroidSpriteManager>> frames;

  void Start() override;

  template <class V>
  void Fields(V& v) {
    v("frames", frames);
  }
};
