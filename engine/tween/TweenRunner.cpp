/*
 * Keeps the list of running tweens and moves each on by the frame's delta time. Add stamps a tween
 * with the current frame; Animate skips that frame's newcomers, steps the rest and then drops the
 * inactive ones. KillOwned removes nothing from the list itself and leaves that to Animate.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace engine {

TweenRunner* TweenRunner::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<TweenRunner>() : nullptr;
}

void TweenRunner::Add(TweenHandle t) {
  if (!t) return;
  tweens_.push_back({std::move(t), Engine::Current().time().frameCount});
}

void TweenRunner::Animate() {
  Engine& e = Engine::Current();
  const uint64_t frame = e.time().frameCount;
  // Callbacks may start or kill tweens; step a copy.
  stepping_ = tweens_;
  for (auto& entry : stepping_) {
    // A tween added in frame 10 takes its first step in frame 11.
    if (entry.frame == frame) continue;
    const float dt = entry.tween->unscaled() ? e.time().unscaledDeltaTime : e.time().deltaTime;
    e.Guard([&] { entry.tween->Step(dt); });
  }
  stepping_.clear();
  std::erase_if(tweens_, [](const Entry& en) { return !en.tween->IsActive(); });
}

int TweenRunner::KillOwned(const Object* owner, bool complete) {
  int n = 0;
  // Loops over a copy because a callback run by Kill may call Add, and a growing tweens_ would
  // invalidate the iterators.
  auto copy = tweens_;
  for (auto& en : copy)
    if (en.tween->owner() == owner && en.tween->IsActive()) {
      en.tween->Kill(complete);
      ++n;
    }
  return n;
}

int TweenRunner::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const Entry& en) { return en.tween->IsActive(); }));
}

}  // namespace engine
