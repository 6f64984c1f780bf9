#pragma once

// A suspect's finger card turning over to show finger and print.
class IFingerPrintAnimListener {
 public:
  virtual ~IFingerPrintAnimListener() = default;
  virtual void OnAnimation_Finger() = 0;
};
