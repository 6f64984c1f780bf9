#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

class Renderer;

// Draws a sprite at the object's transform, its pivot on the object's position. Renderers
// draw back to front by sorting layer, then sorting order, then their place in the hierarchy.
class SpriteRenderer : public Component {
 public:
  Asset<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  std::string sortingLayer = "Default";

  int sortingLayerIndex() const;
  // The sprite's rectangle in local units, mirrored as flipX and flipY say.
  Rect localBounds() const;
  // `toScreen` maps this object's local space to output pixels.
  void Render(Renderer& r, const Affine2D& toScreen, float alpha = 1) const;

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
    v("sortingOrder", sortingOrder);
    v("sortingLayer", sortingLayer);
  }

 private:
  mutable bool warnedLayer_ = false;
};

}  // namespace engine
