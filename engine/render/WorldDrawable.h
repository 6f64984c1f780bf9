#pragma once
#include "engine/Transform.h"

namespace engine {

class Renderer;

// A component other than a sprite renderer that draws in the world pass, sorted with the
// sprites by its sorting layer and order (particle effects).
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual int drawSortingLayer() const = 0;  // index into SortingLayers
  virtual int drawSortingOrder() const = 0;
  // `worldToScreen` maps world units to output pixels; the drawable places itself.
  virtual void DrawWorld(Renderer& r, const Affine2D& worldToScreen) const = 0;
};

}  // namespace engine
