/*
 * Finds the object under a screen point in two stages. Raycast tries the canvases from last
 * collected to first, descending each with HitTree, and turns to HitWorld only when none is hit.
 * HitTree can stop at its first hit because it searches backwards through the drawing order, while
 * WorldWalk has to visit all the scenes and keep the highest sort key. Both leave out inactive,
 * destroyed and ignored objects together with everything below them.
 */
#include "engine/ui/Raycaster.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSpaceRoot.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasPass.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool BlocksNothing(const GameObject* obj) {
  for (auto& c : obj->components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        g && g->enabled() && !g->IsDestroyed() && !g->blocksRaycasts)
      return true;
  return false;
}

using SortKey = std::array<int, 6>;

// One instance must serve a whole search: counter numbers objects in walk order across all roots
// and scenes, and that number settles ties between equal sorting values. Keys compare from left to
// right, and the highest wins.
struct WorldWalk {
  Vec2 point;
  const GameObject* ignore;
  int eventMask;
  int counter = 0;
  GameObject* best = nullptr;
  SortKey bestKey{};

  void Walk(GameObject* obj, const SortingGroup* group, int groupIndex) {
    if (!obj->activeSelf() || obj->IsDestroyed() || obj == ignore) return;
    for (auto& c : obj->components())
      if (auto* root = dynamic_cast<const ScreenSpaceRoot*>(c.get());
          root && root->isScreenSpaceRoot())
        return;
    const int index = counter++;
    // Only the outermost enabled group counts. Once one is set, its descendants inherit it and
    // groups nested inside are passed over.
    if (!group)
      if (auto* g = obj->GetComponent<SortingGroup>(); g && g->enabled()) {
        group = g;
        groupIndex = index;
      }
    for (auto& c : obj->components()) {
      auto* col = dynamic_cast<BoxCollider2D*>(c.get());
      if (!col || !col->enabled() || col->IsDestroyed()) continue;
      const int layer = obj->layer();
      // A layer outside 0 to 31 has no bit in the mask and is let through; the range test comes
      // first to keep the shift valid.
      if (layer >= 0 && layer < 32 && !(eventMask & (1 << layer))) continue;
      if (!col->OverlapPoint(point)) continue;
      SortKey key{SortingLayers::IndexOf("Default"), 0, index, 0, 0, index};
      const SpriteRenderer* sr = obj->GetComponent<SpriteRenderer>();
      // The group's own values lead the key, so its members sort as one block against everything
      // else and by their sprites only among themselves. In the same layer, a member of a group
      // with order 5 beats a lone sprite with order 4, whatever the member's own order.
      if (group) {
        key = {SortingLayers::IndexOf(group->sortingLayer),
               group->sortingOrder,
               groupIndex,
               sr ? sr->sortingLayerIndex() : 0,
               sr ? sr->sortingOrder : 0,
               index};
      } else if (sr) {
        key = {sr->sortingLayerIndex(), sr->sortingOrder, index, 0, 0, index};
      }
      // The index is unique to an object, so equal keys can only come from two colliders on the
      // same one.
      if (!best || key >= bestKey) {
        best = obj;
        bestKey = key;
      }
    }
    for (auto& ch : obj->transform().children()) Walk(ch.get(), group, groupIndex);
  }
};

}  // namespace

GameObject* Raycaster::HitTree(GameObject* obj, const Affine2D& parentWorld, Vec2 point,
                               const GameObject* ignore, bool passRoot) {
  if (!obj->activeSelf() || obj->IsDestroyed() || obj == ignore) return nullptr;
  // A canvas that draws separately is not hit through its parent. passRoot is true just for the
  // canvas Raycast starts from, which would otherwise reject itself.
  if (!passRoot)
    if (auto* c = obj->GetComponent<Canvas>(); c && c->enabled() && c->drawsSeparately())
      return nullptr;
  if (BlocksNothing(obj)) return nullptr;
  const Affine2D world = parentWorld * obj->transform().LocalMatrix();
  // Masks and graphics are tested in local space, while colliders are given the original point.
  const Vec2 local = world.Inverse().Apply(point);
  if (auto* mask = obj->GetComponent<RectMask>(); mask && mask->enabled()) {
    auto r = RectTransform::RectOf(obj);
    if (r && !(local.x >= r->x && local.x <= r->x + r->width && local.y >= r->y &&
               local.y <= r->y + r->height))
      return nullptr;
  }
  const auto& children = obj->transform().children();
  // Later siblings are drawn over earlier ones and children over their parent, hence the reverse
  // order and the object's own components last.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = HitTree(it->get(), world, point, ignore, false)) return hit;
  for (auto& c : obj->components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->HitTest(local))
      return obj;
    if (auto* col = dynamic_cast<const BoxCollider2D*>(c.get()); col && col->OverlapPoint(point))
      return obj;
  }
  return nullptr;
}

GameObject* Raycaster::HitWorld(Vec2 screen, int pointerId, const GameObject* ignore) {
  Camera* cam = Camera::main();
  if (!cam || !cam->AcceptsPointer(pointerId)) return nullptr;
  WorldWalk walk{cam->ScreenToWorld(screen, Screen::width(), Screen::height()), ignore,
                 cam->eventMask};
  for (Scene* s : Engine::Current().LoadedScenes())
    for (GameObject* root : s->GetRootGameObjects()) walk.Walk(root, nullptr, 0);
  return walk.best;
}

GameObject* Raycaster::Raycast(Vec2 screen, int pointerId, const GameObject* ignore) {
  if (!Engine::HasCurrent()) return nullptr;
  std::vector<Canvas*> canvases;
  CanvasPass::CollectCanvases(canvases);
  // Flips y to count from the bottom: on a screen 720 high, 100 becomes 620.
  const Vec2 point{screen.x, static_cast<float>(Screen::height()) - screen.y};
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    if (!c->AcceptsPointer(pointerId)) continue;
    GameObject* obj = c->gameObject();
    const GameObject* parent = obj->transform().parentObject();
    // HitTree checks only from the canvas downwards, so blocking groups and an ignored object
    // above it are handled here.
    if (parent && !CanvasGroup::BlocksRaycastsAt(parent)) continue;
    bool ignored = false;
    for (const GameObject* p = obj; p; p = p->transform().parentObject())
      if (p == ignore) ignored = true;
    if (ignored) continue;
    // Stops at the parent because HitTree multiplies in the canvas's own matrix.
    const Affine2D parentWorld = parent ? parent->transform().WorldMatrix() : Affine2D{};
    if (GameObject* hit = HitTree(obj, parentWorld, point, ignore, true)) return hit;
  }
  return HitWorld(screen, pointerId, ignore);
}

}  // namespace engine
