#pragma once

// The mini-game frame, as a scene change sees it: Next goes away while the next scene loads.
// The frame's manager derives from this.
class GameFrameLink {
 public:
  virtual ~GameFrameLink() = default;
  virtual void HideNextButton() = 0;
};
