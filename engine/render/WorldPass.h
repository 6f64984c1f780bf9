#pragma once
#include <vector>

#include "engine/Transform.h"
#include "engine/render/RenderPass.h"

namespace engine {

class Camera;
class GameObject;
class SortingGroup;
class SpriteRenderer;
class WorldBackdrop;
class WorldDrawable;

// Draws the world through each camera, back to front. Trees under a screen-space root are
// left to the UI pass.
class WorldPass : public RenderPass {
 public:
  void Render(Renderer& r) override;
  void RenderHidden(Renderer& r) override;

  struct Item {
    int layer, order;                // the group's when grouped
    int groupIndex;                  // tree index of the group, or of the renderer itself
    int subLayer, subOrder;          // the renderer's own, inside a group
    int index;                       // tree index of the renderer
    const SpriteRenderer* renderer;  // or else
    const WorldDrawable* drawable;   // another kind of drawing (particles)
    const GameObject* object;
    Affine2D world;
  };
  // The sorted items of the last frame drawn (for tests).
  const std::vector<Item>& items() const { return items_; }

 private:
  bool hidden_ = false;  // inactive objects too, onto nothing
  void Walk(GameObject* obj, const Affine2D& parent, const SortingGroup* group, int groupIndex);

  std::vector<Item> items_;
  std::vector<Camera*> cameras_;
  std::vector<WorldBackdrop*> backdrops_;
  int counter_ = 0;
};

}  // namespace engine
