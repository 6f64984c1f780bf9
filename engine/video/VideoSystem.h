#pragma once
#include <vector>

#include "engine/Engine.h"

namespace engine {

class VideoPlayer;

// Moves every enabled video player on by the real frame time at the start of each frame,
// which is when their end and error events come.
class VideoSystem : public EngineSystem {
 public:
  void Add(VideoPlayer* p);
  void Remove(VideoPlayer* p);
  const std::vector<VideoPlayer*>& players() const { return players_; }

  void BeginFrame() override;
  void OnComponentDestroyed(Component* c) override;
  // A playing video has a frame due every frame.
  double SecondsUntilDue() const override;

 private:
  std::vector<VideoPlayer*> players_;
};

}  // namespace engine
