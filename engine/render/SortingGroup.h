#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// Every renderer below this object draws together, at the group's place in the sort; inside
// the group the renderers keep their own orders. A figure made of many sprites sorts as one.
class SortingGroup : public Component {
 public:
  int sortingOrder = 0;
  std::string sortingLayer = "Default";

  template <class V>
  void Fields(V& v) {
    v("sortingOrder", sortingOrder);
    v("sortingLayer", sortingLayer);
  }
};

}  // namespace engine
