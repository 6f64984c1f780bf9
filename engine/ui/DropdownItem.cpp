/*
 * Turns a click on a list row into Select, or on the blocker into Hide.
 */
#include "engine/ui/DropdownItem.h"

#include "engine/ui/Dropdown.h"

namespace engine {

void DropdownItem::OnPointerClick(PointerEventData&) {
  if (!owner) return;
  if (index < 0)
    owner->Hide();
  else
    owner->Select(index);
}

}  // namespace engine
