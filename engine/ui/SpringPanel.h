#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

// Glides an object towards a local position, fast at first and slower as it arrives: the
// distance left shrinks by a factor e every 1 / (2 × strength) seconds of game time, so a
// strength of 1 covers 95 % of the way in about 1.5 s. It stops (and disables itself) within
// half a unit of the target.
class SpringPanel : public Component {
 public:
  Vec3 target{};
  float strength = 10;
  std::function<void()> onFinished;

  // Starts (or retargets) the motion of `obj`, adding the component when needed.
  static SpringPanel* Begin(GameObject* obj, Vec3 localTarget, float strength);
  bool isMoving() const { return isActiveAndEnabled(); }
  void Update() override;

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("strength", strength);
  }
};

}  // namespace engine
