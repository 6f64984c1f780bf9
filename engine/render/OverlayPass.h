#pragma once
#include <vector>

#include "engine/render/RenderPass.h"

namespace engine {

class GameObject;
class ScreenOverlay;

// Draws every active screen overlay over the finished frame, the greatest depth first.
class OverlayPass : public RenderPass {
 public:
  void Render(Renderer& r) override;

 private:
  void Walk(GameObject* obj);
  struct Item {
    int depth;
    int index;
    ScreenOverlay* overlay;
  };
  std::vector<Item> items_;
};

}  // namespace engine
