/*
 * Lets a drag begin on one item and carry on with a copy of a template. Without cloneOnDrag,
 * StartDragging leaves everything to the base class. Otherwise MakeClone builds the copy, passes
 * the pointer to it and starts its drag, and then this item gives up its own touch and is told
 * that it was released.
 */
#include "minigames/game04/UIDragDropDerivedItem.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

PD_COMPONENT(UIDragDropDerivedItem);

void UIDragDropDerivedItem::StartDragging(engine::PointerEventData& e) {
  if (!interactable || dragging_) return;
  if (!cloneOnDrag) return engine::DragDropItem::StartDragging(e);
  pressed_ = false;
  if (auto* s = GetComponent<engine::Selectable>()) s->ClearPress();
  if (!MakeClone(e)) return;
  // Cleared only after MakeClone, which compares touch_ with the pointer to decide whether to
  // redirect it.
  touch_ = kNoTouch;
  // As if the finger had let go of this item: the officer lowers his hand.
  const std::string no = "false";
  gameObject()->SendMessage("OnPress", &no);
  gameObject()->SendMessage("OnHover", &no);
}

UIDragDropDerivedItem* UIDragDropDerivedItem::MakeClone(engine::PointerEventData& e) {
  const engine::GameObject* source = cloneTemplate.get();
  if (!source) {
    engine::Log::Error("[Error] UIDragDropDerivedItem '" + gameObject()->name() +
                       "': clone-on-drag without a template");
    return nullptr;
  }
  engine::Transform& mine = transform();
  engine::GameObject* copy = engine::Engine::Current().Instantiate(*source, mine.parent(), true);
  copy->SetActive(true);
  clone = engine::Ref<engine::GameObject>(copy);
  // These values are local and the copy hangs under this item's parent, so a template's position
  // is read relative to that parent, wherever the template itself hangs.
  const engine::Transform& from = useTemplateTransform ? source->transform() : mine;
  copy->transform().SetLocalPosition(from.localPosition());
  copy->transform().SetLocalRotation(from.localRotation());
  copy->transform().SetLocalScale(from.localScale());
  auto* item = copy->GetComponent<UIDragDropDerivedItem>();
  if (!item) {
    engine::Log::Error("[Error] UIDragDropDerivedItem: the template '" + source->name() +
                       "' carries no drag item");
    copy->SetActive(false);
    Object::Destroy(copy);
    return nullptr;
  }
  if (auto* colours = copy->GetComponent<engine::Selectable>())
    if (auto* own = GetComponent<engine::Selectable>()) colours->normalColor = own->normalColor;
  // The pointer is redirected only if this item was the one holding it.
  if (touch_ == e.pointerId)
    if (auto* es = engine::EventSystem::Current()) es->Redirect(e.pointerId, copy);
  // The copy must not clone itself in turn: with the flag off, its own StartDragging takes the
  // base class route.
  item->cloneOnDrag = false;
  item->isClone_ = true;
  item->clonedFrom_ = engine::Ref<engine::DragDropItem>(this);
  item->touch_ = e.pointerId;
  item->pressed_ = true;
  // The touch, the press and the link back to this item are set by now, so both calls find the
  // copy fully set up.
  item->OnClone(gameObject());
  item->OnDragDropStart();
  return item;
}

void UIDragDropDerivedItem::OnDragDropStart() {
  engine::DragDropItem::OnDragDropStart();
  if (!useDraggingCollider) return;
  // The standard start turned the collider off; the piece in the finger keeps touching
  // triggers (the pointer looks through whatever it drags).
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
}
