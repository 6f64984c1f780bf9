/*
 * Holds plain pointers to players, one entry per player, and drops an entry when the player is
 * removed or its component is destroyed. SecondsUntilDue reports no wait while a listed player is
 * playing and an endless one otherwise.
 */
#include "engine/video/VideoSystem.h"

#include <algorithm>
#include <limits>

#include "engine/video/VideoPlayer.h"

namespace engine {

void VideoSystem::Add(VideoPlayer* p) {
  if (std::find(players_.begin(), players_.end(), p) == players_.end()) players_.push_back(p);
}

void VideoSystem::Remove(VideoPlayer* p) {
  std::erase(players_, p);
}

void VideoSystem::OnComponentDestroyed(Component* c) {
  if (auto* p = dynamic_cast<VideoPlayer*>(c)) Remove(p);
}

double VideoSystem::SecondsUntilDue() const {
  for (VideoPlayer* p : players_)
    if (p->isPlaying()) return 0;
  return std::numeric_limits<double>::infinity();
}

void VideoSystem::BeginFrame() {
  const double dt = Engine::Current().time().unscaledDeltaTime;
  // A handler may disable players (or enable others) while the pass runs.
  auto players = players_;
  // The second lookup skips a player that an earlier handler took off the list, since its pointer
  // may no longer be valid; one added during the pass waits for the next frame.
  for (VideoPlayer* p : players)
    if (std::find(players_.begin(), players_.end(), p) != players_.end())
      Engine::Current().Guard([&] { p->Advance(dt); });
}

}  // namespace engine
