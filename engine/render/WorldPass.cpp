/*
 * Collects what the scenes hold and draws it once per camera. Walk goes through each tree parent
 * first, building world matrices and filling flat lists of items, backdrops and cameras. Render
 * then sorts items and cameras and paints them in that order, so later items cover earlier ones.
 * The hidden variant takes the same path but includes inactive objects and skips clearing and
 * backdrops.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenSpaceRoot.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldBackdrop.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

void WorldPass::Walk(GameObject* obj, const Affine2D& parent, const SortingGroup* group,
                     int groupIndex) {
  // Returning here drops the whole subtree, not just this object. A hidden pass lets inactive
  // objects through, but never destroyed ones.
  if ((!obj->activeSelf() && !hidden_) || obj->IsDestroyed()) return;
  for (auto& c : obj->components())
    if (auto* root = dynamic_cast<const ScreenSpaceRoot*>(c.get());
        root && root->isScreenSpaceRoot())
      return;
  const Affine2D world = parent * obj->transform().LocalMatrix();
  // Numbers objects parent first across all the scenes, so on equal sorting keys a child is drawn
  // over its parent.
  const int index = counter_++;
  // Looked up only while no group is in force, so the outermost group wins and groups nested in it
  // have no effect.
  if (!group)
    for (auto& c : obj->components())
      if (auto* g = dynamic_cast<const SortingGroup*>(c.get());
          g && g->enabled() && !g->IsDestroyed()) {
        group = g;
        groupIndex = index;
        break;
      }
  auto add = [&](const SpriteRenderer* sr, const WorldDrawable* d, int layer, int order) {
    Item it;
    if (group) {
      it.layer = SortingLayers::IndexOf(group->sortingLayer);
      it.order = group->sortingOrder;
      it.groupIndex = groupIndex;
      it.subLayer = layer;
      it.subOrder = order;
    } else {
      it.layer = layer;
      it.order = order;
      it.groupIndex = index;
      it.subLayer = 0;
      it.subOrder = 0;
    }
    it.index = index;
    it.renderer = sr;
    it.drawable = d;
    it.object = obj;
    it.world = world;
    items_.push_back(it);
  };
  for (auto& c : obj->components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
      add(sr, nullptr, sr->sortingLayerIndex(), sr->sortingOrder);
    } else if (auto* d = dynamic_cast<const WorldDrawable*>(c.get())) {
      add(nullptr, d, d->drawSortingLayer(), d->drawSortingOrder());
    } else if (auto* b = dynamic_cast<WorldBackdrop*>(c.get())) {
      backdrops_.push_back(b);
    } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
      cameras_.push_back(cam);
    }
  }
  for (auto& ch : obj->transform().children()) Walk(ch.get(), world, group, groupIndex);
}

void WorldPass::RenderHidden(Renderer& r) {
  hidden_ = true;
  Render(r);
  hidden_ = false;
}

void WorldPass::Render(Renderer& r) {
  // Cleared at the start rather than the end, so that items() can still report the finished frame.
  items_.clear();
  cameras_.clear();
  backdrops_.clear();
  counter_ = 0;
  Engine& e = Engine::Current();
  for (Scene* s : r.Scenes())
    for (GameObject* root : s->GetRootGameObjects()) Walk(root, Affine2D{}, nullptr, 0);
  // The group index comes before the inner keys, which keeps a group together. With a group of
  // order 2 at index 5, a member whose own order is 100 still draws before an ungrouped order 2
  // item at index 9.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.groupIndex != b.groupIndex) return a.groupIndex < b.groupIndex;
    if (a.subLayer != b.subLayer) return a.subLayer < b.subLayer;
    if (a.subOrder != b.subOrder) return a.subOrder < b.subOrder;
    return a.index < b.index;
  });
  // Stable, so cameras of equal depth keep their tree order.
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras_.empty()) {
    if (hidden_) return;
    r.Clear({0.08f, 0.08f, 0.1f, 1});
    for (WorldBackdrop* b : backdrops_) e.Guard([&] { b->DrawBackdrop(r); });
    return;
  }
  bool first = true;
  for (Camera* cam : cameras_) {
    // The first camera clears whatever its own setting says; a later one without clearColor paints
    // over what is already there.
    if (!hidden_ && (first || cam->clearColor)) r.Clear(cam->backgroundColor);
    if (first && !hidden_)
      for (WorldBackdrop* b : backdrops_) e.Guard([&] { b->DrawBackdrop(r); });
    first = false;
    const Affine2D toScreen = cam->WorldToScreen(r.width(), r.height());
    for (const Item& it : items_) {
      const int layerBit = it.object->layer();
      // Layer 5 tests mask bit 32. A layer outside 0 to 31 has no bit to test and is drawn by
      // every camera.
      if (layerBit >= 0 && layerBit < 32 && !(cam->cullingMask & (1 << layerBit))) continue;
      if (it.renderer)
        it.renderer->Render(r, toScreen * it.world);
      else
        it.drawable->DrawWorld(r, toScreen);
    }
  }
}

}  // namespace engine
