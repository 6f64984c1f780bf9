/*
 * Derives rectangles from anchors, pivot and sizeDelta, and keeps the object's position in step
 * with its parent's rectangle. Sizes are worked out on demand up the parent chain, while the
 * position lives in the transform. Layout shifts it by however far the anchor reference has moved
 * since the last run and remembers the new one; anchored positions are read and written against
 * that remembered reference.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

PD_COMPONENT(RectTransform);

std::optional<Rect> RectTransform::RectOf(const GameObject* obj) {
  if (!obj) return std::nullopt;
  if (auto* rt = obj->GetComponent<RectTransform>()) return rt->rect();
  return std::nullopt;
}

Rect RectTransform::parentRect() const {
  auto r = RectOf(gameObject()->transform().parentObject());
  // Under a parent without a rectangle the anchors have no effect, and sizeDelta alone is the
  // size.
  return r ? *r : Rect{};
}

Vec2 RectTransform::size() const {
  const Rect p = parentRect();
  // Anchors 0 and 1 in a parent 800 wide with a sizeDelta of -40 give 760.
  return {(anchorMax.x - anchorMin.x) * p.width + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * p.height + sizeDelta.y};
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  // The local origin is the pivot: width 200 with pivot 0.5 starts at -100.
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::Reference(Rect p) const {
  const float x0 = p.x + anchorMin.x * p.width, x1 = p.x + anchorMax.x * p.width;
  const float y0 = p.y + anchorMin.y * p.height, y1 = p.y + anchorMax.y * p.height;
  // The point at the pivot's fraction between the anchors: for anchors at -400 and 400 and pivot
  // 0.25 it is -200.
  return {x0 + (x1 - x0) * pivot.x, y0 + (y1 - y0) * pivot.y};
}

Vec2 RectTransform::Reference() const {
  return Reference(parentRect());
}

Vec2 RectTransform::AppliedReference() const {
  // The remembered reference belongs to one parent; after a change of parent, or before the first
  // layout, the current one is computed instead.
  if (placed_ && refParent_ == gameObject()->transform().parentObject()) return appliedRef_;
  return Reference();
}

Vec2 RectTransform::anchoredPosition() const {
  const Vec3 p = transform().localPosition();
  const Vec2 ref = AppliedReference();
  return {p.x - ref.x, p.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vec2 a) {
  const Vec2 ref = AppliedReference();
  Vec3 p = transform().localPosition();
  transform().SetLocalPosition({ref.x + a.x, ref.y + a.y, p.z});
}

void RectTransform::SetSize(Vec2 s) {
  const Rect p = parentRect();
  sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * p.width,
               s.y - (anchorMax.y - anchorMin.y) * p.height};
}

Vec2 RectTransform::offsetMin() const {
  const Vec2 a = anchoredPosition(), s = size();
  // The lower-left corner relative to the lower-left anchor.
  const Vec2 ref = AppliedReference();
  const Rect p = parentRect();
  const Vec2 anchorLL{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  return {ref.x + a.x - pivot.x * s.x - anchorLL.x, ref.y + a.y - pivot.y * s.y - anchorLL.y};
}

Vec2 RectTransform::offsetMax() const {
  const Vec2 a = anchoredPosition(), s = size();
  const Vec2 ref = AppliedReference();
  const Rect p = parentRect();
  const Vec2 anchorUR{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  return {ref.x + a.x + (1 - pivot.x) * s.x - anchorUR.x,
          ref.y + a.y + (1 - pivot.y) * s.y - anchorUR.y};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Must be read before sizeDelta changes, as it depends on the size.
  const Vec2 oldMin = offsetMin();
  const Vec2 d{v.x - oldMin.x, v.y - oldMin.y};
  sizeDelta = {sizeDelta.x - d.x, sizeDelta.y - d.y};
  const Vec2 a = anchoredPosition();
  // Keeps the upper-right corner in place. With d.x 10 and pivot 0.5 the width shrinks by 10 and
  // the pivot moves right by 5, so the right edge stays put.
  SetAnchoredPosition({a.x + d.x * (1 - pivot.x), a.y + d.y * (1 - pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 oldMax = offsetMax();
  const Vec2 d{v.x - oldMax.x, v.y - oldMax.y};
  sizeDelta = {sizeDelta.x + d.x, sizeDelta.y + d.y};
  const Vec2 a = anchoredPosition();
  // The mirror case: the lower-left corner stays in place.
  SetAnchoredPosition({a.x + d.x * pivot.x, a.y + d.y * pivot.y});
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

void RectTransform::Layout() {
  const GameObject* parent = gameObject()->transform().parentObject();
  const Vec2 ref = Reference();
  Vec3 p = transform().localPosition();
  // A finite docAnchored_ is a position still to be applied. It is set to NaN once used, so later
  // layouts do not undo moves made since.
  if (std::isfinite(docAnchored_.x) && std::isfinite(docAnchored_.y)) {
    p.x = ref.x + docAnchored_.x;
    p.y = ref.y + docAnchored_.y;
    docAnchored_ = {std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::quiet_NaN()};
    transform().SetLocalPosition(p);
  } else if (placed_ && refParent_ == parent &&
             (ref.x != appliedRef_.x || ref.y != appliedRef_.y)) {
    // Moves by the difference only, so a position set through the transform survives: a reference
    // going from 100 to 130 shifts the object by 30.
    p.x += ref.x - appliedRef_.x;
    p.y += ref.y - appliedRef_.y;
    transform().SetLocalPosition(p);
  }
  // A new parent (or the first layout) takes the object where it stands.
  appliedRef_ = ref;
  refParent_ = parent;
  placed_ = true;
}

void RectTransform::Awake() {
  Layout();
}

}  // namespace engine
