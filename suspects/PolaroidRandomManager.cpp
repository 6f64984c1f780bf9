/*
 * Start draws four values for each linked frame and skips empty links; it only stores numbers, and
 * the frame's own Start or Update turns them into rotation, position and sprites.
 */
#include "suspects/PolaroidRandomManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"

PD_COMPONENT(PolaroidRandomManager);

void PolaroidRandomManager::Start() {
  for (auto& ref : frames) {
    auto* f = ref.get();
    if (!f) continue;
    f->rotateValue = engine::Random::Range(-2, 3);
    f->locationValue = engine::Random::Range(-2, 3);
    f->backgroundSpriteIndex = engine::Random::Range(0, 3);
    f->tapeSpriteIndex = engine::Random::Range(0, 2);
  }
}
