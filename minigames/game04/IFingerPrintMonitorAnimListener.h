#pragma once

// The scanner monitor: a match, no match, and the scan itself.
class IFingerPrintMonitorAnimListener {
 public:
  virtual ~IFingerPrintMonitorAnimListener() = default;
  virtual void OnAnimation_O() = 0;
  virtual void OnAnimation_X() = 0;
  virtual void OnAnimation_Scan() = 0;
};
