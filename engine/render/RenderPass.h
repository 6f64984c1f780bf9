#pragma once

namespace engine {

class Renderer;

// One stage of drawing a frame (the world, the UI, the overlays), run in the order added.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual void Render(Renderer& r) = 0;
};

}  // namespace engine
