#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

// An orthographic view of the world: `orthographicSize` world units from the centre of the
// view to its top edge, centred on the camera's position. Cameras draw in depth order; the
// one with the greatest depth also receives pointer input for the world's colliders.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int depth = 0;
  int cullingMask = -1;  // object layers drawn (bit per layer)
  bool clearColor = true;
  // Pointer input through this camera; the settings popup switches both off while it shows.
  bool useMouse = true;
  bool useTouch = true;
  int eventMask = -1;  // object layers whose colliders take pointer input

  // World point to output pixels (origin top-left, y down) for an output of w x h pixels.
  Affine2D WorldToScreen(int w, int h) const;
  Vec2 ScreenToWorld(Vec2 pixel, int w, int h) const;
  // The same for the current screen size.
  Vec2 ScreenToWorldPoint(Vec2 pixel) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  bool AcceptsPointer(int pointerId) const { return pointerId < 0 ? useMouse : useTouch; }

  // The enabled camera with the greatest depth in the loaded scenes, or null.
  static Camera* main();

  template <class V>
  void Fields(V& v) {
    v("orthographicSize", orthographicSize);
    v("backgroundColor", backgroundColor);
    v("depth", depth);
    v("cullingMask", cullingMask);
    v("clearColor", clearColor);
    v("useMouse", useMouse);
    v("useTouch", useTouch);
    v("eventMask", eventMask);
  }
};

}  // namespace engine
