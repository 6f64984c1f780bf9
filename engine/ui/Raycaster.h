#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class Canvas;
class GameObject;

// Finds what a pointer is over: first the canvases, front to back (in a canvas the last drawn
// widget first; raycast targets, 2D colliders, masks and canvas groups that block input
// respected), then the world's 2D box colliders through the main camera, topmost by the
// drawing order of their sprites.
class Raycaster {
 public:
  // `pointerId` decides whether mouse or touch input is switched off; `ignore` and everything
  // below it cannot be hit (the item being dragged).
  static GameObject* Raycast(Vec2 screen, int pointerId, const GameObject* ignore = nullptr);

 private:
  static GameObject* HitTree(GameObject* obj, const Affine2D& parentWorld, Vec2 point,
                             const GameObject* ignore, bool passRoot);
  static GameObject* HitWorld(Vec2 screen, int pointerId, const GameObject* ignore);
};

}  // namespace engine
