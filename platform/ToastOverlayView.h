#pragma once
#include "engine/render/RenderPass.h"

namespace platform {

class ToastOverlay;

// Draws the showing toast over the finished frame, the native dialogs included, at the
// toast's fade opacity.
class ToastOverlayView : public engine::RenderPass {
 public:
  explicit ToastOverlayView(ToastOverlay& overlay) : overlay_(&overlay) {}
  // The overlay is gone; the pass stays in the render system and draws nothing.
  void Detach() { overlay_ = nullptr; }

  void Render(engine::Renderer& r) override;

 private:
  ToastOverlay* overlay_;
};

}  // namespace platform
