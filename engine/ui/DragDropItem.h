#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/Reflect.h"

namespace engine {

enum class DragRestriction { None, Horizontal, Vertical, PressAndHold };

// Something the child picks up and drops: follows the pointer while dragged, then lands in the
// container under the pointer or goes back where it came from. Built to be extended: every
// step is a virtual hook with the standard behaviour, and subclasses override the ones they
// need (what a drop on a surface does, how a drag starts, how it ends).
//
// Restrictions (scene data): Horizontal / Vertical start a drag only for movement mostly
// along that axis, PressAndHold only after the press has been held `pressAndHoldDelay`
// seconds (and then without waiting for movement); any other drag goes to an enclosing
// scroll view. `cloneOnDrag` leaves the item in place and drags a copy of it.
class DragDropItem : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  static constexpr int kNoTouch = -1000;

  DragRestriction restriction = DragRestriction::None;
  bool cloneOnDrag = false;
  float pressAndHoldDelay = 1;
  bool interactable = true;

  bool isDragging() const { return dragging_; }
  bool isPressed() const { return pressed_; }
  int touchId() const { return touch_; }
  GameObject* originalParent() const { return parent_.get(); }
  // For a copy made by clone-on-drag: the item it was copied from.
  DragDropItem* clonedFrom() const { return clonedFrom_.get(); }
  bool isClone() const { return isClone_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // The end of a drag: the touch that drags it lifted; stops with what is under it.
  void OnEndDrag(PointerEventData& e) override;
  void Update() override;

  // Begins dragging with the pointer of `e` (makes and hands over the copy for clone-on-drag).
  virtual void StartDragging(PointerEventData& e);
  // Told by the copy made for clone-on-drag, before its drag starts.
  virtual void OnClone(GameObject* original);
  // The standard drag start: remember the place, lift the item above its canvas, turn its
  // collider off so the pointer sees what lies below.
  virtual void OnDragDropStart();
  // Follows the pointer by a screen-pixel delta (y down).
  virtual void OnDragDropMove(Vec2 screenDelta);
  // Released over `surface` (null: over nothing): into a container there, or back.
  virtual void OnDragDropRelease(GameObject* surface);
  virtual void OnDragDropEnd() {}
  // Ends the drag as if released over `surface`.
  virtual void StopDragging(GameObject* surface);
  // The standard return: input back on, back below the former parent at its old place, the
  // parent's grid lined up again, the drag over. A copy from clone-on-drag is destroyed instead.
  virtual void Revert();

  template <class V>
  void Fields(V& v) {
    v("restriction", restriction);
    v("cloneOnDrag", cloneOnDrag);
    v("pressAndHoldDelay", pressAndHoldDelay);
    v("interactable", interactable);
  }

 protected:
  // The item's 2D collider, which takes pointer hits.
  void EnableInput(bool on);
  static void RepositionGrid(GameObject* parent);
  // Hands the drag to an enclosing scroll view (a restricted item dragged the other way).
  bool PassToScrollView(PointerEventData& e);

  Ref<GameObject> parent_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  int siblingIndex_ = 0;
  int touch_ = kNoTouch;
  bool pressed_ = false;
  bool dragging_ = false;
  double pressTime_ = 0;
  Ref<DragDropItem> clonedFrom_;
  bool isClone_ = false;
};

template <>
struct EnumMembers<DragRestriction> {
  static constexpr std::array<std::pair<DragRestriction, std::string_view>, 4> members{{
      {DragRestriction::None, "None"},
      {DragRestriction::Horizontal, "Horizontal"},
      {DragRestriction::Vertical, "Vertical"},
      {DragRestriction::PressAndHold, "PressAndHold"},
  }};
};

}  // namespace engine
