/*
 * Computes world placement from local values and moves objects between child lists and scene
 * roots. World values are not cached: a query walks parent_ up to the root, so a change to an
 * ancestor shows at once. The owning shared_ptr sits in the parent's children_ or in the scene's
 * roots_, and the code that reorders or reparents holds a copy while it is out of the list.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

// The product applies o first and this second, hence parent * child. A move by 10 in x times a
// scale of 2 takes x = 1 to 12.
Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
  float det = a * d - b * c;
  // A flattened matrix, such as one with a zero scale, has no inverse; the identity is returned
  // instead of dividing by zero.
  if (std::fabs(det) < 1e-12f) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The offset is undone after the linear part is inverted: scale 2 with tx 10 gives ia 0.5 and tx
  // -5, so 12 maps back to 1.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Affine2D::Bounds(Rect r) const {
  // Rotation can make any corner the extreme one, so all four are mapped. A 2 by 1 rectangle at
  // the origin turned 90 degrees gives x -1, y 0, width 1, height 2.
  const Vec2 p[4] = {Apply({r.x, r.y}), Apply({r.x + r.width, r.y}), Apply({r.x, r.y + r.height}),
                     Apply({r.x + r.width, r.y + r.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Scales, then rotates, then moves. With scale (2, 1) and 90 degrees, the point (1, 0) lands at
// (0, 2) plus the position.
Affine2D Transform::LocalMatrix() const {
  float r = localRotation_ * std::numbers::pi_v<float> / 180.0f;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
          cs * localScale_.y, localPosition_.x,   localPosition_.y};
}

Affine2D Transform::WorldMatrix() const {
  Affine2D m = LocalMatrix();
  // Ancestors multiply from the left, nearest first, so the root's matrix is applied last.
  for (GameObject* p = parent_; p; p = p->transform().parent_) m = p->transform().LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  Affine2D m = WorldMatrix();
  // Z is a plain sum up the chain, untouched by scale or rotation.
  float z = localPosition_.z;
  for (GameObject* p = parent_; p; p = p->transform().parent_) z += p->transform().localPosition_.z;
  return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 p) {
  if (!parent_) {
    localPosition_ = p;
    return;
  }
  // Inverse of position(): under a parent at x 10 with scale 2, world x 12 becomes local 1. Z
  // subtracts the ancestors' sum.
  Vec2 local = parent_->transform().InverseTransformPoint({p.x, p.y});
  float z = p.z;
  for (GameObject* q = parent_; q; q = q->transform().parent_) z -= q->transform().localPosition_.z;
  localPosition_ = {local.x, local.y, z};
}

// The sum is not wrapped: 270 under 180 reads as 450.
float Transform::rotation() const {
  float r = localRotation_;
  for (GameObject* p = parent_; p; p = p->transform().parent_) r += p->transform().localRotation_;
  return r;
}

void Transform::SetRotation(float deg) {
  float parentRot = parent_ ? parent_->transform().rotation() : 0.0f;
  localRotation_ = deg - parentRot;
}

// Multiplies axis by axis and ignores rotation, so it can differ from WorldMatrix when a rotated
// child sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (GameObject* p = parent_; p; p = p->transform().parent_) {
    Vec3 ps = p->transform().localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Transform* Transform::parent() const {
  return parent_ ? &parent_->transform() : nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = &t->parent_->transform();
  return t;
}

Transform& Transform::GetChild(int i) const {
  // at() throws for an index out of range, negative ones included.
  return children_.at(i)->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this transform.
    if (!part.empty()) {
      const Transform* next = nullptr;
      for (auto& ch : cur->children_)
        if (ch->name() == part && !ch->IsDestroyed()) {
          next = &ch->transform();
          break;
        }
      if (!next) return nullptr;
      cur = next;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  // With neither parent nor scene this searches the object's own children, does not find the owner
  // and returns 0.
  const auto& list = parent_ ? parent_->transform().children_
                             : (owner_->scene() ? owner_->scene()->roots_ : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->transform().children_
                       : (owner_->scene() ? &owner_->scene()->roots_ : nullptr);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == owner_; });
  if (it == list->end()) return;
  // This copy keeps the object alive while it is out of the list.
  auto self = *it;
  list->erase(it);
  // The index counts after removal: in A, B, C, moving A to 1 gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
  // Relies on the clamp in SetSiblingIndex to land at the end.
  SetSiblingIndex(1 << 30);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* newParent = parent ? parent->gameObject() : nullptr;
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->transform().parent_)
    if (p == owner_) return;  // would make a cycle

  // The world pose must be read before parent_ changes, as it is computed through the old chain.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();

  bool wasActive = owner_->activeInHierarchy();
  // Take ownership out of the old holder.
  std::shared_ptr<GameObject> self;
  auto take = [&](std::vector<std::shared_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == owner_; });
    if (it != list.end()) {
      self = *it;
      list.erase(it);
    }
  };
  Scene* oldScene = owner_->scene();
  if (parent_)
    take(parent_->transform().children_);
  else if (oldScene)
    take(oldScene->roots_);
  // An object in neither list is still owned by someone else's shared_ptr, which this shares.
  if (!self) self = std::static_pointer_cast<GameObject>(owner_->shared_from_this());

  parent_ = newParent;
  if (newParent) {
    newParent->transform().children_.push_back(self);
    owner_->scene_ = nullptr;
  } else {
    Scene* s = oldScene ? oldScene : Engine::Current().activeScene();
    owner_->scene_ = s;
    if (s) s->roots_.push_back(self);
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = newParent ? newParent->transform().lossyScale() : Vec3{1, 1, 1};
    // A parent scale near zero cannot be divided out, so the world value is kept. World 2 under
    // parent 4 gives local 0.5.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }

  // Activity may change with the new parent.
  Engine::Current().HierarchyChanged(owner_, wasActive);
}

}  // namespace engine
