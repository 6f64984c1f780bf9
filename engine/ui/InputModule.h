#pragma once
#include "engine/Component.h"

namespace engine {

// Settings of pointer input for the scenes it is in: how far a press must move before it
// becomes a drag. The event system uses the first active one it finds.
class InputModule : public Component {
 public:
  int pixelDragThreshold = 10;
  bool forceModuleActive = false;

  template <class V>
  void Fields(V& v) {
    v("pixelDragThreshold", pixelDragThreshold);
    v("forceModuleActive", forceModuleActive);
  }
};

}  // namespace engine
