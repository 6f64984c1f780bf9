#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/Reflect.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

// Scrolls `content` inside `viewport` (this object when none) by dragging, with inertia after
// the release and an elastic pull back when the content is dragged past its edges. A spring
// motion on the content (SpringPanel) takes precedence while it runs.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to pull back, about
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second
  Vec2 velocity{};

  bool dragging() const { return dragging_; }
  // How far the content must move to sit inside its bounds (0, 0 when it does).
  Vec2 Overshoot() const;
  void StopMovement() { velocity = {}; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;

  template <class V>
  void Fields(V& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
  }

 private:
  RectTransform* view() const;
  // Moves the content by a screen-pixel delta (y down).
  void MoveBy(Vec2 screenDelta, bool rubber);
  bool dragging_ = false;
};

template <>
struct EnumMembers<MovementType> {
  static constexpr std::array<std::pair<MovementType, std::string_view>, 3> members{{
      {MovementType::Unrestricted, "Unrestricted"},
      {MovementType::Elastic, "Elastic"},
      {MovementType::Clamped, "Clamped"},
  }};
};

}  // namespace engine
