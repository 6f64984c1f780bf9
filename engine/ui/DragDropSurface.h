#pragma once
#include "engine/Component.h"

namespace engine {

class DragDropItem;

// Something dragged items can be released on. It hears about every item released over it,
// taken into a container or not; subclasses react (count, light up, refuse with a sound).
class DragDropSurface : public Component {
 public:
  virtual void OnItemReleased(DragDropItem& item) { (void)item; }

  template <class V>
  void Fields(V&) {}
};

}  // namespace engine
