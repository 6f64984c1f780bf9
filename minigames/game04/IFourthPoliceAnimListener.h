#pragma once

// The officer's three poses: empty-handed, holding the magnifier, offering it.
class IFourthPoliceAnimListener {
 public:
  virtual ~IFourthPoliceAnimListener() = default;
  virtual void OnAnimation_Idle() = 0;
  virtual void OnAnimation_Idle_With_Mag() = 0;
  virtual void OnAnimation_Q() = 0;
};
