#pragma once
#include "engine/Object.h"
#include "engine/ui/DragDropItem.h"

// A drag item that, with clone-on-drag, drags a copy made from a template of its own (the
// officer keeps his pose while the child pulls the magnifier out of his hand) and can keep
// its collider on while dragged, so the piece in the finger still meets 2D triggers.
class UIDragDropDerivedItem : public engine::DragDropItem {
 public:
  bool useDraggingCollider = false;
  engine::Ref<engine::GameObject> cloneTemplate;
  // Place the copy where the template sits rather than where this item sits.
  bool useTemplateTransform = false;

  // The last copy made by any such item.
  static inline engine::Ref<engine::GameObject> clone;

  void StartDragging(engine::PointerEventData& e) override;
  void OnDragDropStart() override;

  template <class V>
  void Fields(V& v) {
    engine::DragDropItem::Fields(v);
    v("useDraggingCollider", useDraggingCollider);
    v("cloneTemplate", cloneTemplate);
    v("useTemplateTransform", useTemplateTransform);
  }

 private:
  // Makes the copy and hands it the touch; the copy is left dragging.
  UIDragDropDerivedItem* MakeClone(engine::PointerEventData& e);
};
