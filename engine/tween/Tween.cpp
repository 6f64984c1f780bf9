/*
 * Advances one animation per Step, through delay, progress and Finish, until it completes, is
 * killed or loses its owner.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

// hadOwner_ tells a tween that never had an owner, which keeps running, from one whose owner has
// died.
Tween::Tween(Ref<Object> owner, float duration, std::function<void(float)> apply)
    : owner_(std::move(owner)),
      hadOwner_(owner_.get() != nullptr),
      duration_(std::max(0.0f, duration)),
      apply_(std::move(apply)) {}

bool Tween::IsActive() const {
  if (killed_ || complete_) return false;
  return !hadOwner_ || owner_.get() != nullptr;
}

void Tween::Finish() {
  complete_ = true;
  if (apply_) apply_(raw_ ? 1.0f : Easing::Evaluate(ease_, 1));
  if (onComplete_) {
    // Moved out before the call, so it runs once and may itself set a new callback.
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    fn();
  }
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) Finish();
  killed_ = true;
}

bool Tween::Step(float dt) {
  if (!IsActive()) return false;
  if (paused_) return true;
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return true;
    // Carries the overshoot over: delay 0.1 and dt 0.25 leave 0.15 for the animation.
    dt = -delay_;
    delay_ = 0;
  }
  elapsed_ += dt;
  if (duration_ <= 0 || elapsed_ >= duration_) {
    elapsed_ = duration_;
    Finish();
    return false;
  }
  const float t = elapsed_ / duration_;
  if (apply_) apply_(raw_ ? t : Easing::Evaluate(ease_, t));
  // Asked again because apply_ may have killed the tween or destroyed its owner.
  return IsActive();
}

}  // namespace engine
