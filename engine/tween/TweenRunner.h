#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

// Advances every tween once per frame, after LateUpdate. A tween starts moving in the frame
// after it was made, so a tween of d seconds ends d seconds of frames later.
class TweenRunner : public EngineSystem {
 public:
  void Add(TweenHandle t);
  void Animate() override;
  // Kills the tweens of an owner (optionally completing them).
  int KillOwned(const Object* owner, bool complete = false);
  int activeCount() const;
  static TweenRunner* Current();

 private:
  struct Entry {
    TweenHandle tween;
    uint64_t frame;  // made in this frame
  };
  std::vector<Entry> tweens_;
  std::vector<Entry> stepping_;
};

}  // namespace engine
