/*
 * Lets an item, or a copy of it, be dragged by one pointer and dropped into a container. A drag
 * starts from OnBeginDrag, or from Update for press-and-hold, and both lead through StartDragging
 * to OnDragDropStart, which saves the item's place and lifts it to its canvas. OnDrag then moves
 * it, and OnEndDrag releases it into an accepting container or calls Revert. touch_ ties the
 * sequence to one pointer, and a drag that the restriction refuses goes to the scroll view around
 * the item.
 */
#include "engine/ui/DragDropItem.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragDropContainer.h"
#include "engine/ui/DragDropSurface.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGrid.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

PD_COMPONENT(DragDropItem);

void DragDropItem::OnPointerDown(PointerEventData& e) {
  // A second finger can't take over the item while it is being dragged.
  if (!interactable || dragging_) return;
  pressed_ = true;
  pressTime_ = Time::unscaledTime();
  touch_ = e.pointerId;
}

void DragDropItem::OnPointerUp(PointerEventData& e) {
  if (e.pointerId != touch_) return;
  pressed_ = false;
  // During a drag touch_ must survive the release, since OnEndDrag still checks it.
  if (!dragging_) touch_ = kNoTouch;
}

bool DragDropItem::PassToScrollView(PointerEventData& e) {
  GameObject* parent = gameObject()->transform().parentObject();
  ScrollRect* scroll = parent ? parent->GetComponentInParent<ScrollRect>() : nullptr;
  if (!scroll || !scroll->isActiveAndEnabled()) {
    e.pointerDrag = nullptr;
    return false;
  }
  e.pointerDrag = scroll->gameObject();
  // The begin event was delivered to this item, so the scroll view has to be told by hand.
  scroll->OnBeginDrag(e);
  return true;
}

void DragDropItem::OnBeginDrag(PointerEventData& e) {
  if (!interactable || !isActiveAndEnabled()) {
    PassToScrollView(e);
    return;
  }
  // An exact diagonal counts as horizontal.
  const bool mostlyX = std::fabs(e.delta.x) >= std::fabs(e.delta.y);
  switch (restriction) {
    case DragRestriction::None:
      break;
    case DragRestriction::Horizontal:
      if (!mostlyX) return void(PassToScrollView(e));
      break;
    case DragRestriction::Vertical:
      if (mostlyX) return void(PassToScrollView(e));
      break;
    case DragRestriction::PressAndHold:
      // Moving before the delay is up means scrolling, not dragging.
      if (Time::unscaledTime() - pressTime_ < pressAndHoldDelay) return void(PassToScrollView(e));
      break;
  }
  StartDragging(e);
}

void DragDropItem::Update() {
  // Press-and-hold starts by itself once the press has lasted long enough.
  if (restriction != DragRestriction::PressAndHold || !pressed_ || dragging_ || !interactable)
    return;
  if (Time::unscaledTime() - pressTime_ < pressAndHoldDelay) return;
  auto* es = EventSystem::Current();
  PointerEventData* d = es ? es->Pointer(touch_) : nullptr;
  // The pointer may have been lifted, or its press may belong to another object by now.
  if (!d || !es->IsPressed(touch_) || d->pointerPress != gameObject()) return;
  // Must come before StartDragging, which in clone mode redirects the pointer to the copy and
  // clears touch_.
  es->BeginDrag(touch_, gameObject());
  StartDragging(*d);
}

void DragDropItem::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.pointerId != touch_) return;
  OnDragDropMove(e.delta);
}

void DragDropItem::OnEndDrag(PointerEventData& e) {
  if (!interactable || !isActiveAndEnabled() || e.pointerId != touch_) return;
  StopDragging(e.pointerEnter);
}

void DragDropItem::StartDragging(PointerEventData& e) {
  if (!interactable || dragging_) return;
  if (!cloneOnDrag) {
    touch_ = e.pointerId;
    OnDragDropStart();
    return;
  }
  // The item stays; a copy of it goes with the pointer.
  pressed_ = false;
  if (auto* s = GetComponent<Selectable>()) s->ClearPress();
  Transform& t = transform();
  GameObject* copy = Engine::Current().Instantiate(*gameObject(), t.parent(), false);
  copy->transform().SetLocalPosition(t.localPosition());
  copy->transform().SetLocalRotation(t.localRotation());
  copy->transform().SetLocalScale(t.localScale());
  DragDropItem* item = nullptr;
  for (auto* d : copy->GetComponents<DragDropItem>())
    if (typeid(*d) == typeid(*this)) item = d;
  if (!item) return;
  // The copy moves itself instead of cloning again, and isClone_ makes Revert destroy it rather
  // than put it back.
  item->cloneOnDrag = false;
  item->isClone_ = true;
  item->clonedFrom_ = Ref<DragDropItem>(this);
  if (auto* es = EventSystem::Current()) es->Redirect(e.pointerId, copy);
  // OnDrag and OnEndDrag ignore pointers other than touch_, so the copy needs the id of the one
  // redirected to it.
  item->touch_ = e.pointerId;
  item->pressed_ = true;
  item->OnClone(gameObject());
  item->OnDragDropStart();
  touch_ = kNoTouch;
  const std::string no = "false";
  gameObject()->SendMessage("OnPress", &no);
  gameObject()->SendMessage("OnHover", &no);
}

void DragDropItem::OnClone(GameObject*) {}

// Off from the start of a drag until its release or revert, so the item's own boxes don't cover
// what lies under the pointer.
void DragDropItem::EnableInput(bool on) {
  for (auto* c : gameObject()->GetComponents<BoxCollider2D>()) c->SetEnabled(on);
}

void DragDropItem::RepositionGrid(GameObject* parent) {
  if (!parent) return;
  if (auto* grid = parent->GetComponent<LayoutGrid>(); grid && grid->enabled()) grid->Reposition();
}

void DragDropItem::OnDragDropStart() {
  Transform& t = transform();
  GameObject* parent = t.parentObject();
  // Saved before the reparenting below changes these values; Revert needs them as they were.
  parent_ = Ref<GameObject>(parent);
  localPosition_ = t.localPosition();
  localScale_ = t.localScale();
  localRotation_ = t.localRotation();
  siblingIndex_ = t.GetSiblingIndex();
  dragging_ = true;
  EnableInput(false);
  // Above everything else of the canvas it draws in while it moves.
  for (GameObject* g = parent; g; g = g->transform().parentObject()) {
    auto* canvas = g->GetComponent<Canvas>();
    if (!canvas || !canvas->enabled() || !canvas->drawsSeparately()) continue;
    // Keeps the world position, so the item doesn't jump. With no such canvas above, it stays
    // under its parent.
    t.SetParent(&g->transform(), true);
    t.SetAsLastSibling();
    break;
  }
  // The item may have left the grid, so the others close the gap.
  RepositionGrid(parent);
}

void DragDropItem::OnDragDropMove(Vec2 d) {
  // A pointer delta of (5, 3), down and to the right, becomes (5, -3).
  Vec2 world{d.x, -d.y};  // under a canvas the world is in screen pixels, y up
  if (!gameObject()->GetComponentInParent<Canvas>()) {
    if (Camera* cam = Camera::main()) {
      // Subtracting two converted points cancels the camera's position and leaves only the
      // distance in world units.
      const Vec2 a = cam->ScreenToWorldPoint({0, 0}), b = cam->ScreenToWorldPoint(d);
      world = {b.x - a.x, b.y - a.y};
    }
  }
  Transform& t = transform();
  const Vec3 p = t.position();
  t.SetPosition({p.x + world.x, p.y + world.y, p.z});
}

void DragDropItem::OnDragDropRelease(GameObject* surface) {
  dragging_ = false;
  pressed_ = false;
  touch_ = kNoTouch;
  EnableInput(true);
  // The surface is told first, whether or not a container then takes the item, and sees it before
  // it is moved to its new parent.
  if (surface)
    if (auto* s = surface->GetComponentInParent<DragDropSurface>()) s->OnItemReleased(*this);
  DragDropContainer* container =
      surface ? surface->GetComponentInParent<DragDropContainer>() : nullptr;
  if (container && container->isActiveAndEnabled() && container->Accepts(*gameObject())) {
    GameObject* target = container->target();
    transform().SetParent(&target->transform(), true);
    RepositionGrid(target);
  } else {
    // Dropping on nothing, on an inactive container or on one that refuses the item ends here.
    Revert();
  }
  // Runs after a revert too, when a clone has already been deactivated and passed to Destroy.
  OnDragDropEnd();
}

void DragDropItem::StopDragging(GameObject* surface) {
  // Makes an end event harmless when no drag is running.
  if (!dragging_) return;
  OnDragDropRelease(surface);
}

void DragDropItem::Revert() {
  dragging_ = false;
  touch_ = kNoTouch;
  if (isClone_) {
    // Hides the copy at once, without depending on when Destroy takes effect.
    gameObject()->SetActive(false);
    Object::Destroy(gameObject());
    return;
  }
  EnableInput(true);
  Transform& t = transform();
  if (GameObject* p = parent_.get()) {
    // The parent goes first because the saved position, scale and rotation are relative to it.
    t.SetParent(&p->transform(), false);
    t.SetSiblingIndex(siblingIndex_);
  }
  t.SetLocalPosition(localPosition_);
  t.SetLocalScale(localScale_);
  t.SetLocalRotation(localRotation_);
  RepositionGrid(parent_.get());
}

}  // namespace engine
