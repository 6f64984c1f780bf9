#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// An axis-aligned box in the object's local space (size, centred at offset), mapped to the
// world by the object's transform. The layer is the object's layer. The event system hit-tests
// it for pointer input; physics uses it for contacts.
class BoxCollider2D : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset{};
  bool isTrigger = false;
  // Layers this collider meets in physics contacts; empty meets every layer.
  std::vector<int> contactLayers;

  int layer() const;
  bool MeetsLayer(int layer) const;

  // The four corners in world space, counter-clockwise from bottom-left.
  void WorldCorners(Vec2 out[4]) const;
  // The world-space bounding box of the (possibly rotated) collider.
  Rect WorldBounds() const;
  // True when the world point lies inside the box (exact for rotated and scaled boxes).
  bool OverlapPoint(Vec2 world) const;

  template <class V>
  void Fields(V& v) {
    v("size", size);
    v("offset", offset);
    v("isTrigger", isTrigger);
    v("contactLayers", contactLayers);
  }

  // Taking part in physics contacts while enabled on an active object.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
