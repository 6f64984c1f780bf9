/*
 * Places a box collider in the world and answers which points and layers it meets. It joins
 * PhysicsSystem when enabled and leaves when disabled; the geometry is worked out from the current
 * transform on each call, with nothing cached.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

PD_COMPONENT(BoxCollider2D);

int BoxCollider2D::layer() const {
  return gameObject() ? gameObject()->layer() : 0;
}

bool BoxCollider2D::MeetsLayer(int l) const {
  return contactLayers.empty() ||
         std::find(contactLayers.begin(), contactLayers.end(), l) != contactLayers.end();
}

void BoxCollider2D::OnEnable() {
  if (auto* s = Engine::Current().GetSystem<PhysicsSystem>()) s->AddCollider(this);
}

void BoxCollider2D::OnDisable() {
  if (auto* s = Engine::Current().GetSystem<PhysicsSystem>()) s->RemoveCollider(this);
}

// Size (2, 1) at offset (0, 0) gives local corners from (-1, -0.5) to (1, 0.5). A negative size
// reverses the winding.
void BoxCollider2D::WorldCorners(Vec2 out[4]) const {
  const Affine2D m = transform().WorldMatrix();
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  out[0] = m.Apply({offset.x - hx, offset.y - hy});
  out[1] = m.Apply({offset.x + hx, offset.y - hy});
  out[2] = m.Apply({offset.x + hx, offset.y + hy});
  out[3] = m.Apply({offset.x - hx, offset.y + hy});
}

Rect BoxCollider2D::WorldBounds() const {
  // The absolute value keeps the width and height from going negative: a size of -2 still gives a
  // width of 2.
  const float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
  return transform().WorldMatrix().Bounds({offset.x - hx, offset.y - hy, 2 * hx, 2 * hy});
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  const Affine2D m = transform().WorldMatrix();
  // A collapsed transform (scale 0) covers no area.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  // Taking the point into local space reduces a rotated box to two range checks, edges included.
  const Vec2 p = m.Inverse().Apply(world);
  const float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
  return p.x >= offset.x - hx && p.x <= offset.x + hx && p.y >= offset.y - hy &&
         p.y <= offset.y + hy;
}

}  // namespace engine
