/*
 * Adds up positive, finite steps while running; Start and Stop both rewind to zero, pausing keeps
 * the time.
 */
#include "engine/media/VideoClock.h"

#include <cmath>

namespace engine::media {

void VideoClock::Start() {
  time_ = 0.0;
  running_ = true;
}

void VideoClock::Stop() {
  time_ = 0.0;
  running_ = false;
}

void VideoClock::Advance(double seconds) {
  if (running_ && seconds > 0 && std::isfinite(seconds)) time_ += seconds;
}

}  // namespace engine::media
