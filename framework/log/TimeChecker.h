#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

// Measures how long the app stays in the foreground during a run, keeps it in
// "timechecker_time", and reports the previous run's time as "tts" at the next start.
class TimeChecker : public engine::Component {
 public:
  static constexpr const char* storeKey = "timechecker_time";

  static TimeChecker* Instance();

  void OnApplicationFocus(bool focus) override;
  // A desktop run can end without losing focus first; the time is kept the same way.
  void OnApplicationQuit() override;

  std::vector<double> pausedTimes;
  double lastPausedTime = 0;

 private:
  void SendPreviousLog();
  void StoreForegroundTime(double now);

  bool hasFocus_ = true;
  static inline engine::Ref<TimeChecker> instance_;
};
