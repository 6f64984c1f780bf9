#pragma once

namespace engine {

class Renderer;

// One stage of drawing a frame (the world, the UI, the overlays), run in the order added.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual void Render(Renderer& r) = 0;
  // Draws what is loaded but hidden (inactive objects, alpha 0) as if shown, into a recording
  // that is thrown away, so its pictures are made before it appears. Nothing by default.
  virtual void RenderHidden(Renderer&) {}
};

}  // namespace engine
