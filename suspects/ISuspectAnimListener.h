#pragma once

// The figure's one-shot reactions, in the order the arrest and ending scenes use them.
class ISuspectAnimListener {
 public:
  virtual ~ISuspectAnimListener() = default;
  virtual void OnAnimation_O() = 0;
  virtual void OnAnimation_X() = 0;
  virtual void OnAnimation_Arrest() = 0;
  virtual void OnAnimation_Ending() = 0;
};
