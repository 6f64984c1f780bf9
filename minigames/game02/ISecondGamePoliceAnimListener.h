#pragma once

// The officer's three moments on the height wall: standing by, walking in, asking the question.
class ISecondGamePoliceAnimListener {
 public:
  virtual ~ISecondGamePoliceAnimListener() = default;
  virtual void OnAnimation_Idle() = 0;
  virtual void OnAnimation_In() = 0;
  virtual void OnAnimation_Question() = 0;
};
