#pragma once
#include <functional>
#include <memory>

#include "engine/Object.h"
#include "engine/tween/Easing.h"

namespace engine {

// One running value animation. It belongs to an owner object and stops, without calling
// anything, once that object is destroyed. Time is the game's scaled time unless it is set
// to run on real time. Keep the handle to ask whether it still runs.
class Tween {
 public:
  // `apply` receives the eased progress (0..1, beyond for overshooting curves).
  Tween(Ref<Object> owner, float duration, std::function<void(float)> apply);

  Tween& SetEase(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  Tween& SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
  }
  // Curves that end where they started (punches) ignore the ease.
  Tween& SetRaw(bool raw) {
    raw_ = raw;
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }

  // Running: not finished, not killed, owner alive (it may still be in its delay).
  bool IsActive() const;
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool IsComplete() const { return complete_; }
  float duration() const { return duration_; }
  float elapsed() const { return elapsed_; }
  Ease ease() const { return ease_; }
  bool unscaled() const { return unscaled_; }

  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  // Stops it; with `complete`, jumps to the end first and calls the completion callback.
  void Kill(bool complete = false);

  // Advances by dt; false once it has ended.
  bool Step(float dt);
  const Object* owner() const { return owner_.get(); }

 private:
  void Finish();
  Ref<Object> owner_;
  bool hadOwner_;
  float duration_;
  std::function<void(float)> apply_;
  std::function<void()> onComplete_;
  Ease ease_ = Ease::OutQuad;
  float delay_ = 0;
  float elapsed_ = 0;
  bool unscaled_ = false;
  bool raw_ = false;
  bool paused_ = false;
  bool killed_ = false;
  bool complete_ = false;
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace engine
