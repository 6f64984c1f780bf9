/*
 * Builds tweens whose setter turns a progress value k into a float, vector, colour or transform
 * change, and hands them to the current TweenRunner. The transform versions read their start value
 * at once and go through Vector, or through PunchCurve for the punches. They are owned by the
 * transform's GameObject, which is the key Kill later uses to find them.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

// Returns the tween even when there is no runner, so callers can still chain on it, but then
// nothing steps it.
TweenHandle Start(TweenHandle t) {
  if (auto* runner = TweenRunner::Current())
    runner->Add(t);
  else
    Log::Warning("[Debug] No tween runner: the tween will not move");
  return t;
}

Ref<Object> OwnerOf(Transform& t) {
  return Ref<Object>(static_cast<Object*>(t.gameObject()));
}

// k is not clamped: from 2 to 10, k = 0.25 gives 4 and k = 1.5 overshoots to 14.
Vec3 Mix(Vec3 a, Vec3 b, float k) {
  return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
}

}  // namespace

TweenHandle Tweens::Float(Ref<Object> owner, float from, float to, float duration,
                          std::function<void(float)> set) {
  return Start(std::make_shared<Tween>(std::move(owner), duration,
                                       [=](float k) { set(from + (to - from) * k); }));
}

TweenHandle Tweens::Vector(Ref<Object> owner, Vec3 from, Vec3 to, float duration,
                           std::function<void(Vec3)> set) {
  return Start(
      std::make_shared<Tween>(std::move(owner), duration, [=](float k) { set(Mix(from, to, k)); }));
}

TweenHandle Tweens::ColorTo(Ref<Object> owner, Color from, Color to, float duration,
                            std::function<void(Color)> set) {
  return Start(std::make_shared<Tween>(std::move(owner), duration, [=](float k) {
    set({from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
         from.a + (to.a - from.a) * k});
  }));
}

TweenHandle Tweens::LocalMove(Transform& t, Vec3 to, float duration) {
  // The setter holds a plain pointer, which does not keep the transform alive; the lifetime link
  // is the owner passed to the tween.
  Transform* tp = &t;
  return Vector(OwnerOf(t), t.localPosition(), to, duration,
                [tp](Vec3 v) { tp->SetLocalPosition(v); });
}

TweenHandle Tweens::Move(Transform& t, Vec3 to, float duration) {
  Transform* tp = &t;
  return Vector(OwnerOf(t), t.position(), to, duration, [tp](Vec3 v) { tp->SetPosition(v); });
}

TweenHandle Tweens::Scale(Transform& t, Vec3 to, float duration) {
  Transform* tp = &t;
  return Vector(OwnerOf(t), t.localScale(), to, duration, [tp](Vec3 v) { tp->SetLocalScale(v); });
}

// Each unit of vibrato is one half sine wave, so the swings alternate in sign. With vibrato 10 and
// elasticity 1, t = 0.05 gives sin(pi / 2) * 0.95 = 0.95, close to the full punch.
float Tweens::PunchCurve(float t, int vibrato, float elasticity) {
  // Exact zeros at both ends put the target precisely back on its start value.
  if (t <= 0 || t >= 1) return 0;
  const float swings = static_cast<float>(std::max(1, vibrato));
  // Decays to rest; more elasticity keeps the swings wider for longer.
  const float decay = std::pow(1 - t, 1.0f / std::max(0.05f, elasticity));
  return std::sin(t * swings * std::numbers::pi_v<float>) * decay;
}

TweenHandle Tweens::PunchLocalPosition(Transform& t, Vec3 punch, float duration, int vibrato,
                                       float elasticity) {
  Transform* tp = &t;
  const Vec3 start = t.localPosition();
  auto tw = std::make_shared<Tween>(OwnerOf(t), duration, [=](float k) {
    // Writes start plus offset rather than adding to the current position, so errors don't build
    // up, but other moves made during the punch are overwritten.
    tp->SetLocalPosition(start + punch * PunchCurve(k, vibrato, elasticity));
  });
  tw->SetRaw(true);
  return Start(tw);
}

TweenHandle Tweens::PunchScale(Transform& t, Vec3 punch, float duration, int vibrato,
                               float elasticity) {
  Transform* tp = &t;
  const Vec3 start = t.localScale();
  auto tw = std::make_shared<Tween>(OwnerOf(t), duration, [=](float k) {
    tp->SetLocalScale(start + punch * PunchCurve(k, vibrato, elasticity));
  });
  tw->SetRaw(true);
  return Start(tw);
}

// Matches by GameObject, so this ends moves, scales and punches alike, as well as value tweens
// made with that object as owner. Returns how many were killed, 0 without a runner.
int Tweens::Kill(Transform& t, bool complete) {
  auto* runner = TweenRunner::Current();
  return runner ? runner->KillOwned(t.gameObject(), complete) : 0;
}

}  // namespace engine
