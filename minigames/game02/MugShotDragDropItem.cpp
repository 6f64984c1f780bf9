/*
 * Turns a dropped mug shot into a figure on the wall. A release first sends the card back to the
 * tray, then PlaceOn builds the figure under the slot and reports whether that worked. Only on
 * success does the drop raise OnDragDropItem, play its sound and destroy the card, so
 * SecondGameManager does not count a failed drop.
 */
#include "minigames/game02/MugShotDragDropItem.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/DragDropContainer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlaySound.h"
#include "minigames/game02/WallHeights.h"
#include "suspects/Suspect.h"

PD_COMPONENT(MugShotDragDropItem);

Suspect* MugShotDragDropItem::suspectFigure() const {
  return GetComponentInChildren<Suspect>(true);
}

void MugShotDragDropItem::OnEndDrag(engine::PointerEventData& e) {
  // Only the finger that carries the card can put it down.
  if (!interactable || !isActiveAndEnabled() || e.pointerId != touch_) return;
  StopDragging(e.pointerEnter);
}

void MugShotDragDropItem::RevertDragDrop() {
  pressed_ = false;
  Revert();
  OnDragDropEnd();
}

void MugShotDragDropItem::OnDragDropRelease(engine::GameObject* surface) {
  if (!surface) {
    engine::Log::Info("[Debug] surface is null");
    RevertDragDrop();
    return;
  }
  // The card goes back to the tray first: a drop that places it destroys it below, any other
  // drop leaves it where it started.
  RevertDragDrop();
  auto* slot = surface->GetComponent<engine::DragDropContainer>();
  // A filled slot turns its container off, so nothing lands on it twice.
  if (!slot || !slot->isActiveAndEnabled()) return;
  if (!PlaceOn(*surface)) return;
  OnDragDropItem.Invoke();
  engine::PlaySound::Play(audioClip);
  gameObject()->SetActive(false);
  engine::Object::Destroy(gameObject());
}

bool MugShotDragDropItem::PlaceOn(engine::GameObject& slot) {
  Suspect* from = suspectFigure();
  auto figure = figureTemplate.Get();
  // Both sources are checked before anything is created or the slot is touched, so a failure here
  // leaves the wall as it was.
  if (!from || !figure) {
    engine::Log::Error("[Error] MugShotDragDropItem '" + gameObject()->name() + "': no " +
                       (from ? "figureTemplate \"" + figureTemplate.path + "\"" : "Suspect") +
                       " to stand on the wall; the card stays in the tray");
    return false;
  }
  engine::GameObject* placed = engine::Engine::Current().Instantiate(*figure, &slot.transform());
  auto* to = placed->GetComponent<Suspect>();
  if (!to) {
    engine::Log::Error("[Error] MugShotDragDropItem: figureTemplate \"" + figureTemplate.path +
                       "\" has no Suspect");
    engine::Object::Destroy(placed);
    return false;
  }
  // The slot is closed only once the figure is known to have a Suspect; a failure above leaves it
  // open for another try. The container cannot be null here, since OnDragDropRelease has already
  // found it.
  if (auto* picture = slot.GetComponent<engine::Image>()) picture->SetEnabled(false);
  slot.GetComponent<engine::DragDropContainer>()->SetEnabled(false);
  Suspect::Copy(*from, *to);
  // The legs are read from the new figure, so this must come after the copy. A figure without data
  // or item unit stands at the MID height.
  const CHARACTER_LEG_TYPE leg =
      to->data && to->data->item_unit ? to->data->item_unit->legType : CHARACTER_LEG_TYPE::MID;
  placed->SetName("Suspect");
  placed->transform().SetLocalPosition(WallHeights::FigurePosition(leg));
  placed->transform().SetLocalScale({WallHeights::kFigureScale, WallHeights::kFigureScale, 1});
  return true;
}
