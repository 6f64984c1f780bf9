/*
 * Works out the alpha and input flags in force at an object by climbing from it through its
 * ancestors' enabled groups. The three queries share ForGroups and differ only in what they gather
 * and when they stop.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace engine {

PD_COMPONENT(CanvasGroup);

namespace {
template <class F>
void ForGroups(const GameObject* obj, F&& f) {
  for (const GameObject* g = obj; g; g = g->transform().parentObject()) {
    for (auto& c : g->components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->enabled() || group->IsDestroyed()) continue;
      // The group is applied before its ignoreParentGroups is checked, so it still counts itself.
      // Alphas 0.5 inside 0.8 give 0.4, but 0.5 if the inner group ignores its parents.
      if (!f(*group) || group->ignoreParentGroups) return;
    }
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* obj) {
  float a = 1;
  ForGroups(obj, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* obj) {
  bool ok = true;
  // The assignment is also the result: the first false ends the climb and stays in ok.
  ForGroups(obj, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* obj) {
  bool ok = true;
  ForGroups(obj, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

}  // namespace engine
