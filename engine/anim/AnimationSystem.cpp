/*
 * Keeps a list of distinct animators and steps each one per Animate call, tolerating animators
 * that are added or removed by the events fired during that pass.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/anim/Animator.h"

namespace engine {

void AnimationSystem::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end())
    animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
  auto it = std::find(animators_.begin(), animators_.end(), a);
  if (it == animators_.end()) return;
  // Erasing here would shift later animators down under the running index, and one would be
  // skipped.
  if (animating_)
    *it = nullptr;
  else
    animators_.erase(it);
}

int AnimationSystem::count() const {
  return static_cast<int>(std::count_if(animators_.begin(), animators_.end(),
                                        [](Animator* a) { return a != nullptr; }));
}

void AnimationSystem::OnComponentDestroyed(Component* c) {
  if (auto* a = dynamic_cast<Animator*>(c)) Remove(a);
}

void AnimationSystem::Animate() {
  animating_ = true;
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  // Animators enabled by an event of this pass start in the next frame.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    // Read by index because Add may reallocate the vector while an animator runs.
    Animator* a = animators_[i];
    if (!a) continue;
    Engine::Current().Guard([&] { a->Evaluate(a->unscaledTime ? unscaled : scaled); });
  }
  animating_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace engine
