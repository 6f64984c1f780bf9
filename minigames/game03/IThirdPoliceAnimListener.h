#pragma once

// The photographer's three moves: raising the camera, walking in, walking off.
class IThirdPoliceAnimListener {
 public:
  virtual ~IThirdPoliceAnimListener() = default;
  virtual void OnAnimation_Cam() = 0;
  virtual void OnAnimation_In() = 0;
  virtual void OnAnimation_Out() = 0;
};
