#pragma once
#include "engine/Component.h"

namespace engine {

// Fades, locks and hides from input everything below it at once. Alphas multiply down the
// hierarchy; a group that is not interactable or does not block raycasts rules its whole tree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The state that applies to `obj`: product of alphas, and of the flags, up to a group that
  // ignores its parents.
  static float AlphaOf(const GameObject* obj);
  static bool InteractableAt(const GameObject* obj);
  static bool BlocksRaycastsAt(const GameObject* obj);

  template <class V>
  void Fields(V& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }
};

}  // namespace engine
