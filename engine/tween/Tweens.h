#pragma once
#include <functional>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Starting tweens. Each returns the running tween (configure it further by chaining, keep it
// to ask whether it still runs); start values are read when the tween is made.
class Tweens {
 public:
  static TweenHandle Float(Ref<Object> owner, float from, float to, float duration,
                           std::function<void(float)> set);
  static TweenHandle Vector(Ref<Object> owner, Vec3 from, Vec3 to, float duration,
                            std::function<void(Vec3)> set);
  static TweenHandle ColorTo(Ref<Object> owner, Color from, Color to, float duration,
                             std::function<void(Color)> set);

  static TweenHandle LocalMove(Transform& t, Vec3 to, float duration);
  static TweenHandle Move(Transform& t, Vec3 to, float duration);
  static TweenHandle Scale(Transform& t, Vec3 to, float duration);
  // Shakes away from the start and settles back on it: `punch` is the first swing.
  static TweenHandle PunchLocalPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                                        float elasticity = 1);
  static TweenHandle PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1);

  // The offset of a punch at progress t (0..1).
  static float PunchCurve(float t, int vibrato, float elasticity);
  static int Kill(Transform& t, bool complete = false);
};

}  // namespace engine
