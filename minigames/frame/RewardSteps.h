#pragma once
#include "engine/Routine.h"

// How every mini-game's reward opens: the badge a second after the win, the stamp three
// seconds later. The caller goes on from there (Next, or the ending).
class RewardSteps {
 public:
  static engine::Routine BadgeThenStamp(int number);
};
