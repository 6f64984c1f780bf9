#pragma once
#include "engine/Component.h"
#include "engine/PointerEvents.h"

namespace engine {

class Dropdown;

// A row of an open drop-down list (or, with index -1, the blocker behind it): a click picks
// the row (or closes the list).
class DropdownItem : public Component, public IPointerClickHandler {
 public:
  Dropdown* owner = nullptr;
  int index = -1;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
