/*
 * Gathers the live, enabled overlays by walking each object tree from its roots, where an inactive
 * or destroyed object cuts off its whole subtree, then sorts the list and draws it.
 */
#include "engine/render/OverlayPass.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"

namespace engine {

void OverlayPass::Walk(GameObject* obj) {
  if (!obj->activeSelf() || obj->IsDestroyed()) return;
  for (auto& c : obj->components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (auto* o = dynamic_cast<ScreenOverlay*>(c.get()))
      items_.push_back({o->OverlayDepth(), static_cast<int>(items_.size()), o});
  }
  for (auto& ch : obj->transform().children()) Walk(ch.get());
}

void OverlayPass::Render(Renderer& r) {
  items_.clear();
  Engine& e = Engine::Current();
  for (Scene* s : r.Scenes())
    for (GameObject* root : s->GetRootGameObjects()) Walk(root);
  // Equal depths fall back to the walk order kept in index, because std::sort may reorder equal
  // items.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
  });
  for (auto& it : items_) e.Guard([&] { it.overlay->DrawOverlay(r); });
}

}  // namespace engine
