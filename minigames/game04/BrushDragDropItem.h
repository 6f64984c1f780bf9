#pragma once
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/DragDropItem.h"

// The brush of the close-up: while a finger holds it, it wiggles and scrubs (its animation
// and sound are on only then), and it keeps its collider while dragged so the glass knows it
// is there. A second finger on a held brush is ignored.
class BrushDragDropItem : public engine::DragDropItem {
 public:
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnDragDropStart() override;

  template <class V>
  void Fields(V& v) {
    engine::DragDropItem::Fields(v);
    v("audioSource", audioSource);
  }

 private:
  void Hold(bool on);

  engine::Ref<engine::Animator> animator;
};
