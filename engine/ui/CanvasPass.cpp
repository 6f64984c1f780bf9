/*
 * Draws the UI: it lays out the canvases, collects those that draw on their own in sorting order,
 * and walks each tree with its world matrix, alpha and clip passed down. DrawTree stops at nested
 * canvases that have their own turn and hands sorting groups to DrawSortingGroup, which flattens
 * and sorts their subtree. The screen height, the hidden mode and the last clip sent to the
 * renderer are members shared by these steps, so the entry points set them up before any drawing.
 */
#include "engine/ui/CanvasPass.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Adds a canvas before those below it, which the stable sort in CollectCanvases relies on for
// ties.
void Collect(GameObject* obj, std::vector<Canvas*>& out) {
  if (!obj->activeSelf() || obj->IsDestroyed()) return;
  if (auto* c = obj->GetComponent<Canvas>(); c && c->enabled() && c->drawsSeparately())
    out.push_back(c);
  for (auto& ch : obj->transform().children()) Collect(ch.get(), out);
}

// Does one level of CanvasGroup::AlphaOf on the way down. With 0.5 inherited, a group of 0.8 gives
// 0.4, or 0.8 if it ignores its parents.
float GroupAlpha(const GameObject* obj, float alpha) {
  for (auto& c : obj->components())
    if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->IsDestroyed())
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  return alpha;
}

std::optional<SDL_Rect> Intersect(std::optional<SDL_Rect> a, SDL_Rect b) {
  if (!a) return b;
  SDL_Rect out;
  // Disjoint rectangles give an empty one, not nullopt, because nullopt means no clipping at all.
  if (!SDL_IntersectRect(&*a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

}  // namespace

void CanvasPass::CollectCanvases(std::vector<Canvas*>& out) {
  CollectCanvases(Engine::Current().LoadedScenes(), out);
}

void CanvasPass::CollectCanvases(const std::vector<Scene*>& scenes, std::vector<Canvas*>& out) {
  out.clear();
  for (Scene* s : scenes)
    for (GameObject* root : s->GetRootGameObjects()) Collect(root, out);
  // Stable, so canvases of equal order keep scene and hierarchy order, a nested one after its
  // parent.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
}

// Sends a clip to the renderer only when it differs from the last one. That holds only while clip
// changes during the pass go through here.
void CanvasPass::ApplyClip(Renderer& r, const std::optional<SDL_Rect>& clip) {
  const bool same = clip.has_value() == current_.has_value() &&
                    (!clip || (clip->x == current_->x && clip->y == current_->y &&
                               clip->w == current_->w && clip->h == current_->h));
  if (same) return;
  current_ = clip;
  r.SetClip(clip ? &*clip : nullptr);
}

void CanvasPass::Render(Renderer& r) {
  const std::vector<Scene*> scenes = r.Scenes();
  Canvas::UpdateLayouts(scenes);
  CollectCanvases(scenes, canvases_);
  height_ = r.height();
  // The cached clip and the renderer's are cleared together, since the first ApplyClip compares
  // against the cache.
  current_.reset();
  r.SetClip(nullptr);
  for (Canvas* c : canvases_) {
    GameObject* obj = c->gameObject();
    const GameObject* parent = obj->transform().parentObject();
    // Matrix and alpha stop at the parent because DrawTree adds the canvas object's own. Starting
    // at the object would apply them twice, turning a group alpha of 0.5 into 0.25.
    const Affine2D parentWorld = parent ? parent->transform().WorldMatrix() : Affine2D{};
    const float alpha = parent ? CanvasGroup::AlphaOf(parent) : 1.0f;
    DrawTree(r, obj, parentWorld, alpha, std::nullopt, true);
  }
  // Leaves no clip behind for whatever is drawn next.
  ApplyClip(r, std::nullopt);
}

// The root is taken to have no parent, so it starts from an identity matrix and full alpha.
void CanvasPass::RenderDetached(Renderer& r, GameObject* root) {
  if (!root) return;
  Canvas::UpdateLayout(root);
  height_ = r.height();
  current_.reset();
  r.SetClip(nullptr);
  DrawTree(r, root, Affine2D{}, 1.0f, std::nullopt, true);
  ApplyClip(r, std::nullopt);
}

void CanvasPass::RenderHidden(Renderer& r) {
  hidden_ = true;
  Render(r);
  hidden_ = false;
}

void CanvasPass::DrawTree(Renderer& r, GameObject* obj, const Affine2D& parentWorld, float alpha,
                          std::optional<SDL_Rect> clip, bool passRoot) {
  if ((!obj->activeSelf() && !hidden_) || obj->IsDestroyed()) return;
  // Such a canvas is drawn in its own turn from Render; passRoot lets it through when it is the
  // start of the walk.
  if (!passRoot)
    if (auto* c = obj->GetComponent<Canvas>(); c && c->enabled() && c->drawsSeparately()) return;
  const Affine2D world = parentWorld * obj->transform().LocalMatrix();
  alpha = hidden_ ? 1.0f : GroupAlpha(obj, alpha);
  if (alpha <= 0) return;
  if (auto* g = obj->GetComponent<SortingGroup>(); g && g->enabled()) {
    DrawSortingGroup(r, obj, world, alpha, clip);
    // The group has drawn its whole subtree, so going on to the children would draw them again.
    return;
  }
  // Turns y-up world pixels into y-down screen pixels: at height 720, y = 100 becomes 620.
  const Affine2D toScreen = Affine2D{1, 0, 0, -1, 0, static_cast<float>(height_)} * world;
  for (auto& comp : obj->components()) {
    if (comp->IsDestroyed() || !comp->enabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(comp.get())) {
      ApplyClip(r, clip);
      g->Render(r, toScreen, alpha);
    } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(comp.get())) {
      ApplyClip(r, clip);
      sr->Render(r, toScreen, alpha);
    }
  }
  // Comes after the object's own graphics, so the mask clips only its children.
  if (auto* mask = obj->GetComponent<RectMask>(); mask && mask->enabled()) {
    if (auto rect = RectTransform::RectOf(obj)) {
      const Rect b = toScreen.Bounds(*rect);
      // Rounds outwards so partly covered pixels stay visible: x = 10.4 and width 5.2 give left
      // 10, right 16, width 6.
      const SDL_Rect box{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)),
                         static_cast<int>(std::ceil(b.x + b.width) - std::floor(b.x)),
                         static_cast<int>(std::ceil(b.y + b.height) - std::floor(b.y))};
      // clip is this call's own copy, so siblings of the masked object are not affected.
      clip = Intersect(clip, box);
    }
  }
  for (auto& ch : obj->transform().children()) DrawTree(r, ch.get(), world, alpha, clip, false);
}

// The world matrix and alpha passed in already include obj itself. index runs on across the
// recursion, numbering objects in hierarchy order, parents first.
void CanvasPass::CollectGroup(GameObject* obj, const Affine2D& world, float alpha, int& index) {
  for (auto& comp : obj->components()) {
    if (comp->IsDestroyed() || !comp->enabled()) continue;
    if (auto* sr = dynamic_cast<const SpriteRenderer*>(comp.get()))
      group_.push_back({sr->sortingLayerIndex(), sr->sortingOrder, index, sr, true, world, alpha});
    else if (auto* g = dynamic_cast<const Graphic*>(comp.get()))
      group_.push_back({SortingLayers::IndexOf("Default"), 0, index, g, false, world, alpha});
  }
  ++index;
  for (auto& ch : obj->transform().children()) {
    if ((!ch->activeSelf() && !hidden_) || ch->IsDestroyed()) continue;
    const float a = hidden_ ? 1.0f : GroupAlpha(ch.get(), alpha);
    if (a > 0) CollectGroup(ch.get(), world * ch->transform().LocalMatrix(), a, index);
  }
}

void CanvasPass::DrawSortingGroup(Renderer& r, GameObject* root, const Affine2D& rootWorld,
                                  float rootAlpha, std::optional<SDL_Rect> clip) {
  group_.clear();
  int index = 0;
  CollectGroup(root, rootWorld, rootAlpha, index);
  // Layer first, then order, then place in the hierarchy, so equal sprites draw children over
  // parents.
  std::sort(group_.begin(), group_.end(), [](const GroupItem& a, const GroupItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  ApplyClip(r, clip);
  const Affine2D flip{1, 0, 0, -1, 0, static_cast<float>(height_)};
  for (auto& it : group_) {
    // item is an untyped pointer, so the flag must say which type it was stored from before it is
    // cast back.
    if (it.sprite)
      static_cast<const SpriteRenderer*>(it.item)->Render(r, flip * it.world, it.alpha);
    else
      static_cast<const Graphic*>(it.item)->Render(r, flip * it.world, it.alpha);
  }
}

}  // namespace engine
