#pragma once
#include <functional>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/DragDropItem.h"

class Suspect;

// A mug shot in the tray. Dropped on a free slot of the height wall it becomes a standing figure
// there (made from `figureTemplate`, at the height its legs give) and the card goes; dropped
// anywhere else it flies back to its place in the tray.
class MugShotDragDropItem : public engine::DragDropItem {
 public:
  using DragDropItemHandler = std::function<void()>;

  engine::Asset<engine::GameObject> figureTemplate;
  engine::Asset<engine::AudioClip> audioClip;  // a successful drop

  // Raised once for every mug shot placed on the wall.
  static inline engine::Event<> OnDragDropItem;

  void OnEndDrag(engine::PointerEventData& e) override;
  void OnDragDropRelease(engine::GameObject* surface) override;
  // Back to where the drag began, the drag over.
  void RevertDragDrop();

  // The figure in the photograph.
  Suspect* suspectFigure() const;

  template <class V>
  void Fields(V& v) {
    engine::DragDropItem::Fields(v);
    v("figureTemplate", figureTemplate);
    v("audioClip", audioClip);
  }

 private:
  bool PlaceOn(engine::GameObject& slot);
};
