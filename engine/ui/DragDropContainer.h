#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

// A place items may be dropped into (a slot, a tray). A dropped item moves below
// `reparentTarget` (this object when none).
class DragDropContainer : public Component {
 public:
  Ref<GameObject> reparentTarget;

  GameObject* target() const { return reparentTarget ? reparentTarget.get() : gameObject(); }
  // Whether this container takes the item; subclasses may refuse.
  virtual bool Accepts(const GameObject& item) const {
    (void)item;
    return true;
  }

  template <class V>
  void Fields(V& v) {
    v("reparentTarget", reparentTarget);
  }
};

}  // namespace engine
