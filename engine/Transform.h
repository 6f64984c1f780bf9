#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

// 2D affine transform: position, rotation about z (degrees), scale. Z of the position is
// carried along for ordering but takes no part in the 2D mapping.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a*x + c*y + tx; y' = b*x + d*y + ty
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2D operator*(const Affine2D& o) const;
  Affine2D Inverse() const;
  // The axis-aligned box around a rectangle once mapped.
  Rect Bounds(Rect r) const;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float deg) { localRotation_ = deg; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void SetPosition(Vec3 p);
  float rotation() const;  // world rotation about z, degrees
  void SetRotation(float deg);
  Vec3 lossyScale() const;

  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

  Transform* parent() const;
  GameObject* parentObject() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int i) const;
  // A child by name or by a path of names below this one ("Dropdown List/Viewport/Content").
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneLoader;
  friend class DocumentLoader;
  GameObject* owner_;
  GameObject* parent_ = nullptr;  // non-owning; the parent owns us through children_
  std::vector<std::shared_ptr<GameObject>> children_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
