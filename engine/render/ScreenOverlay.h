#pragma once

namespace engine {

class Renderer;

// A component that paints over everything: collected every frame and drawn after the UI, the
// greatest depth first, so a lower depth is in front (-1000 is in front of all else).
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual void DrawOverlay(Renderer& r) = 0;
  virtual int OverlayDepth() const { return 0; }
};

}  // namespace engine
