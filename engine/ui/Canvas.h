#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSpaceRoot.h"

namespace engine {

class Scene;

// The root of a UI tree drawn over the world in screen space. A root canvas places and scales
// its own object so that world coordinates below it are screen pixels (origin bottom-left,
// y up) and its rectangle covers the screen in UI units (its CanvasScaler decides how many
// pixels a unit takes). Canvases draw by sorting order; a nested canvas with overrideSorting
// draws on its own at its order, otherwise it is part of its parent canvas.
class Canvas : public Component, public ScreenSpaceRoot {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
  // Input to this canvas follows that camera's input switches (none: always on).
  Ref<Camera> worldCamera;
  bool receivesInput = true;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  bool drawsSeparately() const { return overrideSorting || isRootCanvas(); }
  float scaleFactor() const { return scale_; }
  bool AcceptsPointer(int pointerId) const;

  void Awake() override;
  // Places a root canvas over a screen of w x h pixels.
  void Drive(int w, int h);
  // Places every root canvas and lays out every rectangle, parents first.
  static void UpdateLayouts();
  static void UpdateLayouts(const std::vector<Scene*>& scenes);
  // The same for one tree, in a scene or not (a layout drawn ahead of its use).
  static void UpdateLayout(GameObject* root);

  template <class V>
  void Fields(V& v) {
    v("sortingOrder", sortingOrder);
    v("overrideSorting", overrideSorting);
    v("worldCamera", worldCamera);
    v("receivesInput", receivesInput);
  }

 private:
  float scale_ = 1;
};

}  // namespace engine
