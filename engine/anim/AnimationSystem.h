#pragma once
#include <vector>

#include "engine/Engine.h"

namespace engine {

class Animator;

// Evaluates every active and enabled animator once a frame, after LateUpdate.
class AnimationSystem : public EngineSystem {
 public:
  void Add(Animator* a);
  void Remove(Animator* a);
  int count() const;

  void Animate() override;
  void OnComponentDestroyed(Component* c) override;

 private:
  // Removal during a pass leaves a hole, closed after the pass.
  std::vector<Animator*> animators_;
  bool animating_ = false;
};

}  // namespace engine
