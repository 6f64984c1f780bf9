#pragma once
#include "engine/render/RenderPass.h"

namespace platform {

class DialogOverlay;
struct DialogLayout;
class OverlayPainter;

// Draws the open native dialogs over the finished frame: the lower ones as they stand, then
// one dim over the whole screen (a phone dims once, under its top dialog), then the top
// dialog with its button highlights.
class DialogOverlayView : public engine::RenderPass {
 public:
  explicit DialogOverlayView(DialogOverlay& overlay) : overlay_(&overlay) {}
  // The overlay is gone; the pass stays in the render system and draws nothing.
  void Detach() { overlay_ = nullptr; }

  void Render(engine::Renderer& r) override;

 private:
  static void DrawDialog(OverlayPainter& p, const DialogLayout& l, int slot, int pressed,
                         int hovered);

  DialogOverlay* overlay_;
};

}  // namespace platform
