/*
 * Advances `factor_` between 0 and 1 in Update and places the object from it through Sample.
 * `direction_` gives the sign of each step, and `waited_` holds back the start until `delay` has
 * passed. Play sets these up and enables the component.
 */
#include "engine/ui/TweenPosition.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

PD_COMPONENT(TweenPosition);

void TweenPosition::Sample(float f) {
  const float k = Easing::Evaluate(method, Clamp01(f));
  const Vec3 p = from + (to - from) * k;
  if (worldSpace)
    transform().SetPosition(p);
  else
    transform().SetLocalPosition(p);
}

void TweenPosition::Play(bool forward) {
  direction_ = forward ? 1.f : -1.f;
  // A finished run starts over from its far end.
  if (forward && factor_ >= 1) factor_ = 0;
  // A reverse run on a tween still at 0 therefore starts from `to`.
  if (!forward && factor_ <= 0) factor_ = 1;
  waited_ = 0;
  SetEnabled(true);
}

void TweenPosition::ResetToBeginning() {
  // The beginning depends on the last direction: `to` after a reverse run.
  factor_ = direction_ > 0 ? 0.f : 1.f;
  waited_ = 0;
  Sample(factor_);
}

void TweenPosition::AddOnFinished(std::function<void()> fn, bool oneShot) {
  listeners_.push_back({std::move(fn), oneShot});
}

void TweenPosition::ClearOnFinished() {
  listeners_.clear();
  onFinished.RemoveAllListeners();
}

TweenPosition* TweenPosition::Begin(GameObject* obj, float duration, Vec3 pos) {
  if (!obj) return nullptr;
  auto* tw = obj->GetComponent<TweenPosition>();
  if (!tw) tw = obj->AddComponent<TweenPosition>();
  // Read in the space Sample writes to; an existing tween keeps its style, delay and listeners.
  tw->from = tw->worldSpace ? obj->transform().position() : obj->transform().localPosition();
  tw->to = pos;
  tw->duration = duration;
  tw->factor_ = 0;
  tw->Play(true);
  return tw;
}

void TweenPosition::Finished() {
  onFinished.Invoke();
  auto listeners = listeners_;
  // One-shots are removed before the calls, which go through a copy, so a listener can add itself
  // again and stay for the next run.
  std::erase_if(listeners_, [](const Listener& l) { return l.oneShot; });
  for (auto& l : listeners)
    if (l.fn) l.fn();
}

void TweenPosition::Update() {
  const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (waited_ < delay) {
    waited_ += dt;
    if (waited_ < delay) return;
  }
  // Without a positive duration the first step covers the whole way.
  const float step = duration > 0 ? dt / duration : 1.0f;
  factor_ += step * direction_;
  bool done = false;
  if (style == TweenStyle::Once) {
    if (factor_ >= 1 || factor_ <= 0) {
      factor_ = Clamp01(factor_);
      done = true;
    }
  } else if (style == TweenStyle::Loop) {
    // Wraps and keeps the excess: 1.2 becomes 0.2, and in reverse -0.1 becomes 0.9.
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ += 1;
  } else if (factor_ > 1 || factor_ < 0) {
    // Mirrors the excess at the end it passed: 1.1 becomes 0.9 and -0.1 becomes 0.1, now going the
    // other way.
    factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
    direction_ = -direction_;
  }
  Sample(factor_);
  if (done) {
    // Disabled before the listeners run, so one that calls Play is not switched off again.
    SetEnabled(false);
    Finished();
  }
}

}  // namespace engine
