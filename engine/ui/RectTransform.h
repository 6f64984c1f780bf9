#pragma once
#include <limits>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A UI rectangle laid out inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle, the pivot a fraction of this one; `anchoredPosition` is where the pivot
// sits relative to the anchors' reference point (the point between the anchors at the pivot's
// fraction), and `sizeDelta` what the size adds to the anchors' span.
//
// The object's Transform stays the truth for placement: its local position is the pivot's
// position relative to the parent's pivot, so world matrices, tweens and drags work as for any
// object. The rectangle follows the anchors by moving the Transform when the parent's
// rectangle changes (a window resize), which keeps `anchoredPosition` fixed.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  Vec2 size() const;
  // The rectangle in this object's local space: origin at the pivot.
  Rect rect() const;
  // The parent's rectangle in the parent's local space (empty when the parent has none).
  Rect parentRect() const;
  // Sets the size, keeping the anchors.
  void SetSize(Vec2 s);
  // The lower-left and upper-right corners relative to the anchors (the absolute offsets).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Stretches to fill the parent's rectangle.
  void Stretch();

  // Follows the anchors after the parent's rectangle moved or changed size.
  void Layout();
  // The rectangle of `obj`: its RectTransform's, or its canvas's for a root, or none.
  static std::optional<Rect> RectOf(const GameObject* obj);

  void Awake() override;

  template <class V>
  void Fields(V& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", sizeDelta);
    v("anchoredPosition", docAnchored_);
  }

 private:
  Vec2 Reference() const;
  Vec2 Reference(Rect parent) const;
  Vec2 AppliedReference() const;

  // From a document, applied when the object wakes; NaN when there is none.
  Vec2 docAnchored_{std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::quiet_NaN()};
  Vec2 appliedRef_{};
  const GameObject* refParent_ = nullptr;
  bool placed_ = false;
};

}  // namespace engine
