/*
 * Moves the content by shifting its Transform, first by the pointer during a drag and then by the
 * velocity the drag left. OnBeginDrag, OnDrag and OnEndDrag set `dragging_` and `velocity`;
 * LateUpdate acts once the drag is over and no SpringPanel is moving the content. MoveBy and
 * LateUpdate both rely on Overshoot, which is measured in the viewport's space and so must be
 * turned into a world offset before it is applied.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpringPanel.h"

namespace engine {

PD_COMPONENT(ScrollRect);

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

Vec2 ScrollRect::Overshoot() const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return {};
  // The content's rectangle in the viewport's space.
  const Affine2D toView = v->transform().WorldMatrix().Inverse() * c->transform().WorldMatrix();
  const Rect b = toView.Bounds(c->rect());
  const float x0 = b.x, x1 = b.x + b.width, y0 = b.y, y1 = b.y + b.height;
  const Rect vr = v->rect();
  // Content 120 wide from -40 to 80 in a view from -50 to 50 leaves a gap of 10 at the left, so
  // the result is -10. Content no longer than the view goes to one edge instead: 0 to 60 gives -50
  // at the left, or -10 at the top.
  auto axis = [](float cmin, float cmax, float vmin, float vmax, bool alignMax) {
    if (cmax - cmin <= vmax - vmin) return alignMax ? vmax - cmax : vmin - cmin;
    if (cmin > vmin) return vmin - cmin;
    if (cmax < vmax) return vmax - cmax;
    return 0.0f;
  };
  // Short content sits at the left, and at the top.
  return {horizontal ? axis(x0, x1, vr.x, vr.x + vr.width, false) : 0.0f,
          vertical ? axis(y0, y1, vr.y, vr.y + vr.height, true) : 0.0f};
}

void ScrollRect::MoveBy(Vec2 d, bool rubber) {
  RectTransform* c = content.get();
  if (!c) return;
  // Pointer deltas grow downwards and world y upwards, hence the sign.
  Vec2 world{horizontal ? d.x : 0, vertical ? -d.y : 0};
  if (rubber && movementType == MovementType::Elastic) {
    // Past the edge the content follows the finger at half speed.
    const Vec2 o = Overshoot();
    if (o.x != 0) world.x *= 0.5f;
    if (o.y != 0) world.y *= 0.5f;
  }
  Transform& t = c->transform();
  const Vec3 p = t.position();
  t.SetPosition({p.x + world.x, p.y + world.y, p.z});
  if (movementType == MovementType::Clamped) {
    // Measured after the move, so the whole excess is taken back in the same call. A non-zero
    // overshoot also means that view() is not null.
    const Vec2 o = Overshoot();
    if (o.x != 0 || o.y != 0) {
      const Affine2D vw = view()->transform().WorldMatrix();
      // The difference of the two points turns the offset into world space without the viewport's
      // own position.
      const Vec2 a = vw.Apply({0, 0}), b = vw.Apply(o);
      const Vec3 q = t.position();
      t.SetPosition({q.x + b.x - a.x, q.y + b.y - a.y, q.z});
    }
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  if (auto* sp = content->GetComponent<SpringPanel>()) sp->SetEnabled(false);
  dragging_ = true;
  velocity = {};
  (void)e;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  MoveBy(e.delta, true);
  // The floor keeps a frame of zero length from dividing by zero.
  const float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
  const Vec2 v{e.delta.x / dt, e.delta.y / dt};
  // Averages each new speed with the old: from rest, 10 pixels in 0.02 s is 500 per second and
  // gives 250, then 375 if repeated.
  velocity = {velocity.x + (v.x - velocity.x) * 0.5f, velocity.y + (v.y - velocity.y) * 0.5f};
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  if (dragging_ || !content) return;
  if (auto* sp = content->GetComponent<SpringPanel>(); sp && sp->isMoving()) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  const Vec2 o = movementType == MovementType::Elastic ? Overshoot() : Vec2{};
  if (o.x != 0 || o.y != 0) {
    // Pull back: the overshoot decays with the elasticity as its time constant.
    const float k = 1 - std::exp(-dt / std::max(0.01f, elasticity) * 3);
    const Affine2D vw = view()->transform().WorldMatrix();
    const Vec2 a = vw.Apply({0, 0}), b = vw.Apply({o.x * k, o.y * k});
    Transform& t = content->transform();
    const Vec3 p = t.position();
    // The decay alone would never quite arrive, so the last half unit is closed in one step.
    if (std::fabs(o.x) < 0.5f && std::fabs(o.y) < 0.5f)
      t.SetPosition({p.x + vw.Apply(o).x - a.x, p.y + vw.Apply(o).y - a.y, p.z});
    else
      t.SetPosition({p.x + b.x - a.x, p.y + b.y - a.y, p.z});
    // The pull back replaces inertia: a fling ends on the first frame that finds the content past
    // its edge.
    velocity = {};
    return;
  }
  if (!inertia || (velocity.x == 0 && velocity.y == 0)) return;
  MoveBy({velocity.x * dt, velocity.y * dt}, false);
  // Raising the rate to `dt` makes the slowdown independent of frame rate: 0.135 keeps about 97 %
  // over 1/60 s and 13.5 % over a second.
  const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  velocity = {velocity.x * keep, velocity.y * keep};
  if (std::hypot(velocity.x, velocity.y) < 1) velocity = {};
}

}  // namespace engine
