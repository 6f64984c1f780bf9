#pragma once

// The officer's two gestures: show the hint card, give a thumbs-up.
class IFirstPoliceAnimListener {
 public:
  virtual ~IFirstPoliceAnimListener() = default;
  virtual void OnAnimation_Question() = 0;
  virtual void OnAnimation_Thumb() = 0;
};
