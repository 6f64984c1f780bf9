/*
 * Moves the object a fraction of the remaining distance each Update, then snaps to the target,
 * disables itself and calls `onFinished`. Being enabled is what marks the motion as running.
 */
#include "engine/ui/SpringPanel.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

PD_COMPONENT(SpringPanel);

SpringPanel* SpringPanel::Begin(GameObject* obj, Vec3 localTarget, float strength) {
  if (!obj) return nullptr;
  auto* sp = obj->GetComponent<SpringPanel>();
  if (!sp) sp = obj->AddComponent<SpringPanel>();
  sp->target = localTarget;
  sp->strength = strength;
  // Drops the callback of an earlier motion, so set a new one after Begin returns.
  sp->onFinished = nullptr;
  sp->SetEnabled(true);
  return sp;
}

void SpringPanel::Update() {
  const float dt = Time::deltaTime();
  Vec3 p = transform().localPosition();
  // At strength 10 and 1/60 s this is about 0.28 of the distance left; a negative strength counts
  // as 0.
  const float k = 1 - std::exp(-2 * std::max(0.0f, strength) * dt);
  p = p + (target - p) * k;
  const Vec3 d = target - p;
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.5f) {
    transform().SetLocalPosition(target);
    SetEnabled(false);
    if (onFinished) {
      // Called through a copy, since the callback may call Begin, which clears `onFinished` while
      // it runs.
      auto fn = onFinished;
      fn();
    }
    return;
  }
  transform().SetLocalPosition(p);
}

}  // namespace engine
