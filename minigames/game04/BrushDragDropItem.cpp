/*
 * Ties the brush's animation and sound to the finger that holds it, using the press state
 * (pressed_ and touch_) kept by the base DragDropItem.
 */
#include "minigames/game04/BrushDragDropItem.h"

#include "engine/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"

PD_COMPONENT(BrushDragDropItem);

void BrushDragDropItem::Awake() {
  animator = GetComponent<engine::Animator>();
  if (auto* a = animator.get()) a->SetEnabled(false);
}

void BrushDragDropItem::OnPointerDown(engine::PointerEventData& e) {
  if (pressed_ && touch_ != e.pointerId) return;  // already in another finger
  engine::DragDropItem::OnPointerDown(e);
  // Tested again after the base call, because only the updated state tells whether this finger
  // really got the brush.
  if (pressed_ && touch_ == e.pointerId) Hold(true);
}

void BrushDragDropItem::OnPointerUp(engine::PointerEventData& e) {
  if (e.pointerId != touch_) return;
  engine::DragDropItem::OnPointerUp(e);
  Hold(false);
}

void BrushDragDropItem::Hold(bool on) {
  if (auto* a = animator.get()) a->SetEnabled(on);
  if (auto* s = audioSource.get()) s->SetEnabled(on);
}

void BrushDragDropItem::OnDragDropStart() {
  engine::DragDropItem::OnDragDropStart();
  // Comes after the base's start so that the collider ends up enabled whatever the base did.
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}
