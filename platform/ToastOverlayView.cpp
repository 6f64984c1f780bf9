/*
 * Draws the current toast as a rounded pill with its text on top, both at the same fade opacity,
 * and stops early when the overlay is detached or has nothing to show.
 */
#include "platform/ToastOverlayView.h"

#include "engine/render/Renderer.h"
#include "platform/OverlayPainter.h"
#include "platform/ToastOverlay.h"

namespace platform {
namespace {

constexpr engine::Color kPill{0.2f, 0.2f, 0.2f, 0.92f};
constexpr engine::Color kText{1, 1, 1, 1};
// Texture slots after the dialogs'.
constexpr uint64_t kPillOwner = OverlayPainter::kOwnerBase + 0x100;
constexpr uint64_t kTextOwner = OverlayPainter::kOwnerBase + 0x101;

}  // namespace

void ToastOverlayView::Render(engine::Renderer& r) {
  if (!overlay_) return;
  const float opacity = overlay_->opacity();
  if (opacity <= 0) return;
  const ToastLayout* l = overlay_->LayoutAt(r.width(), r.height());
  if (!l) return;
  // A clip left by an earlier pass would cut the toast.
  r.SetClip(nullptr);
  OverlayPainter p(r);
  p.RoundedRect(kPillOwner, l->pill, l->cornerRadius, kPill, opacity);
  p.Text(kTextOwner, l->text, kText, opacity);
}

}  // namespace platform
