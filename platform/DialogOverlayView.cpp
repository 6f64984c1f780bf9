/*
 * Draws the open dialogs from the bottom of the stack to the top, each from a layout the overlay
 * works out for the renderer's own output size. One dim goes in just before the top dialog, so it
 * darkens the game and the lower dialogs alike. Each textured part of a dialog is drawn under an
 * owner number made from its stack slot and its part. The painter looks its textures up by that
 * number, so two things drawn in one frame need different numbers to keep a texture each.
 */
#include "platform/DialogOverlayView.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "platform/DialogOverlay.h"
#include "platform/OverlayPainter.h"

namespace platform {
namespace {

constexpr engine::Color kDim{0, 0, 0, 0.6f};
constexpr engine::Color kCard{1, 1, 1, 1};
constexpr engine::Color kShadow{0, 0, 0, 0.3f};
constexpr engine::Color kTitle{0.13f, 0.13f, 0.13f, 1};
constexpr engine::Color kMessage{0.42f, 0.42f, 0.42f, 1};
constexpr engine::Color kAccent{0, 0.588f, 0.533f, 1};  // teal
constexpr float kPressedAlpha = 0.16f, kHoverAlpha = 0.07f;
constexpr float kShadowBlur = 12, kShadowDrop = 4;  // dp
constexpr float kHighlightCorner = 2;               // dp

// Texture slots of one dialog on the stack.
constexpr int kPartsPerSlot = 8;
// kLabelPart has to stay last, because button i uses kLabelPart + i. With 8 parts to a slot,
// labels take 5, 6 and 7, so three buttons fit before the numbers run into the next slot. One
// highlight part is enough, as at most one button is lit.
enum Part { kCardPart, kShadowPart, kTitlePart, kMessagePart, kHighlightPart, kLabelPart };
// Slot 0 belongs to the top dialog and the rest take turns with slots 1 to 3: five dialogs, from
// the top down, get 0, 1, 2, 3, 1.
constexpr int kStackSlots = 4;

// The part of the card that is opaque white: inside its rounded corners.
engine::Rect Interior(const DialogLayout& l) {
  // The radius is rounded as the painter rounds it for the corners. A 300 x 200 card with radius 4
  // gives 292 x 192, set in by 4 on each side.
  const float r = std::round(l.cornerRadius);
  return {l.card.x + r, l.card.y + r, l.card.width - 2 * r, l.card.height - 2 * r};
}

uint64_t Owner(int slot, int part) {
  return OverlayPainter::kOwnerBase + static_cast<uint64_t>(slot * kPartsPerSlot + part);
}

}  // namespace

void DialogOverlayView::DrawDialog(OverlayPainter& p, const DialogLayout& l, int slot, int pressed,
                                   int hovered) {
  const float dp = l.dp;
  // Only the shadow is lowered. The area it may leave out is that of the card itself, which is
  // painted next and hides whatever is missing there.
  engine::Rect shadow = l.card;
  shadow.y += std::round(kShadowDrop * dp);
  p.Shadow(Owner(slot, kShadowPart), shadow, l.cornerRadius, kShadowBlur * dp, kShadow,
           Interior(l));
  p.RoundedRect(Owner(slot, kCardPart), l.card, l.cornerRadius, kCard);
  p.Text(Owner(slot, kTitlePart), l.title, kTitle);
  p.Text(Owner(slot, kMessagePart), l.message, kMessage);
  // A press wins over a hover. With both at -1 no index matches and no highlight is drawn.
  const int lit = pressed >= 0 ? pressed : hovered;
  for (int i = 0; i < static_cast<int>(l.buttons.size()); ++i) {
    const auto& b = l.buttons[i];
    if (i == lit) {
      engine::Color c = kAccent;
      c.a = i == pressed ? kPressedAlpha : kHoverAlpha;
      p.RoundedRect(Owner(slot, kHighlightPart), b.at, kHighlightCorner * dp, c);
    }
    p.Text(Owner(slot, kLabelPart + i), b.label, kAccent);
  }
}

void DialogOverlayView::Render(engine::Renderer& r) {
  if (!overlay_ || overlay_->open().empty()) return;
  r.SetClip(nullptr);
  OverlayPainter p(r);
  const auto& open = overlay_->open();
  const int n = static_cast<int>(open.size());
  for (int i = 0; i < n; ++i) {
    const bool isTop = i == n - 1;
    const DialogLayout* l = overlay_->LayoutOf(open[i], r.width(), r.height());
    if (isTop) {
      const engine::Rect screen{0, 0, static_cast<float>(r.width()),
                                static_cast<float>(r.height())};
      // The dim can skip the card's interior because the opaque card covers it. Without a layout
      // there is no card to do so, and the whole screen is dimmed.
      if (l)
        p.FillAround(screen, Interior(*l), kDim);
      else
        p.Fill(screen, kDim);
    }
    if (!l) continue;
    // The top dialog keeps slot 0, so its textures survive the ones below it changing.
    const int slot = isTop ? 0 : 1 + (n - 2 - i) % (kStackSlots - 1);
    // The overlay's button indexes refer to the top dialog; passed to a lower one they would light
    // its button of the same index.
    DrawDialog(p, *l, slot, isTop ? overlay_->pressedButton() : -1,
               isTop ? overlay_->hoveredButton() : -1);
  }
}

}  // namespace platform
