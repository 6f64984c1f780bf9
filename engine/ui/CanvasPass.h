#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/Transform.h"
#include "engine/render/RenderPass.h"

namespace engine {

class Scene;

class Canvas;
class GameObject;

// Draws the canvases over the world, by sorting order; inside a canvas, in hierarchy order
// (children over their parent), with group alphas and masks applied.
class CanvasPass : public RenderPass {
 public:
  void Render(Renderer& r) override;
  void RenderHidden(Renderer& r) override;

  // The canvases that draw on their own, in drawing order (for the raycaster too).
  static void CollectCanvases(std::vector<Canvas*>& out);
  static void CollectCanvases(const std::vector<Scene*>& scenes, std::vector<Canvas*>& out);
  // Draws a root canvas's tree that belongs to no scene, laid out for the screen, as Render
  // would draw it in a scene: what a layout needs drawn is readied before it is shown.
  void RenderDetached(Renderer& r, GameObject* root);

 private:
  void DrawTree(Renderer& r, GameObject* obj, const Affine2D& parentWorld, float alpha,
                std::optional<SDL_Rect> clip, bool passRoot);
  void DrawSortingGroup(Renderer& r, GameObject* obj, const Affine2D& world, float alpha,
                        std::optional<SDL_Rect> clip);
  void CollectGroup(GameObject* obj, const Affine2D& world, float alpha, int& index);
  void ApplyClip(Renderer& r, const std::optional<SDL_Rect>& clip);

  std::vector<Canvas*> canvases_;
  std::optional<SDL_Rect> current_;
  bool hidden_ = false;  // drawing hidden objects too, fully opaque
  int height_ = 0;

  struct GroupItem {
    int layer, order, index;
    const void* item;
    bool sprite;
    Affine2D world;
    float alpha;
  };
  std::vector<GroupItem> group_;
};

}  // namespace engine
