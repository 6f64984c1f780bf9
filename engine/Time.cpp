/*
 * Answers timing queries from the current engine's TimeState, so calls other than fixedDeltaTime
 * need a running engine.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

static TimeState& T() {
  return Engine::Current().time();
}

float Time::deltaTime() {
  // Inside a fixed step this gives the step length, so update code can use deltaTime in either
  // place.
  return T().inFixedStep ? TimeState::fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
  return TimeState::fixedDeltaTime;
}
double Time::time() {
  return T().time;
}
double Time::unscaledTime() {
  return T().unscaledTime;
}
double Time::realtimeSinceStartup() {
  return T().unscaledTime;
}
float Time::timeScale() {
  return T().timeScale;
}
void Time::SetTimeScale(float s) {
  // SetTimeScale(-1) stores 0.
  T().timeScale = s < 0 ? 0 : s;
}
uint64_t Time::frameCount() {
  return T().frameCount;
}
bool Time::inFixedStep() {
  return T().inFixedStep;
}

}  // namespace engine
