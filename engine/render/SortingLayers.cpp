/*
 * Finds a layer's place in kNames by linear search; a higher index lies nearer the front.
 */
#include "engine/render/SortingLayers.h"

namespace engine {

int SortingLayers::IndexOf(std::string_view name, bool* known) {
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
    if (kNames[i] == name) {
      if (known) *known = true;
      return i;
    }
  // An empty name counts as known and sorts as "Default", index 1.
  if (known) *known = name.empty();
  return 1;
}

}  // namespace engine
