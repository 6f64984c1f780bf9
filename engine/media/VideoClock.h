#pragma once

namespace engine::media {

// A video's playback time, moved on by the engine's frame time rather than the wall clock, so
// a headless run sees the same frame and the same end at the same step every time.
class VideoClock {
 public:
  // Summing 1/60 s steps leaves rounding error: a mark counts as reached within this.
  static constexpr double kTolerance = 1e-6;

  void Start();
  void Stop();
  void Pause() { running_ = false; }
  void Resume() { running_ = true; }
  void Advance(double seconds);

  double Time() const { return time_; }
  bool Running() const { return running_; }
  bool Reached(double mark) const { return time_ + kTolerance >= mark; }

 private:
  double time_ = 0.0;
  bool running_ = false;
};

}  // namespace engine::media
