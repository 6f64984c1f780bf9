#pragma once
#include <cstdint>

namespace engine {

// Frame timing. Headless runs advance by a fixed frame time; windowed runs by the clock.
class Time {
 public:
  static float deltaTime();          // scaled; 0 while the time scale is 0
  static float unscaledDeltaTime();  // real frame time
  static float fixedDeltaTime();     // 0.02 s
  static double time();              // scaled game time since start
  static double unscaledTime();
  static double realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float s);
  static uint64_t frameCount();
  static bool inFixedStep();
};

}  // namespace engine
