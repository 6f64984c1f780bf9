#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace engine {

// Where a slow frame went. Off unless PD_SLOW_FRAME_MS is set; then every frame longer than
// that many milliseconds logs its phases and when it began, in seconds since the engine
// started ("[Frame] 812 took 41.3 ms at 12.052 s: update 30.1, draw 9.8").
class FrameProfile {
 public:
  FrameProfile();
  bool enabled() const { return thresholdMs_ > 0; }
  void Begin();
  // Closes the phase running since the last mark under this name (names repeat: they add up).
  void Mark(const char* phase);
  void End(int frame);

 private:
  using Clock = std::chrono::steady_clock;
  double thresholdMs_ = 0;
  Clock::time_point origin_, start_, last_;
  std::vector<std::pair<const char*, double>> phases_;
};

}  // namespace engine
