/*
 * Resolves a component's sprite and passes it to Renderer::DrawSprite with its mirrored rectangle,
 * flip flags and faded colour; a missing or broken sprite draws nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"

namespace engine {

PD_COMPONENT(SpriteRenderer);

int SpriteRenderer::sortingLayerIndex() const {
  bool known = true;
  int i = SortingLayers::IndexOf(sortingLayer, &known);
  // The flag is not cleared here, so a later change to another unknown layer stays silent.
  if (!known && !warnedLayer_) {
    warnedLayer_ = true;
    Log::Warning("[Debug] Unknown sorting layer '" + sortingLayer + "' on " + gameObject()->Path() +
                 "; drawn in \"Default\"");
  }
  return i;
}

Rect SpriteRenderer::localBounds() const {
  auto s = sprite.Get();
  if (!s) return {};
  Rect b = s->bounds();
  // Mirroring turns the picture about the pivot.
  if (flipX) b.x = -(b.x + b.width);
  // The far edge becomes the near one: y -0.75 with height 1 turns into -0.25.
  if (flipY) b.y = -(b.y + b.height);
  return b;
}

void SpriteRenderer::Render(Renderer& r, const Affine2D& toScreen, float alpha) const {
  auto s = sprite.Get();
  if (!s || !s->valid()) return;
  Color c = color;
  c.a *= alpha;
  r.DrawSprite(*s, toScreen, localBounds(), c, flipX, flipY);
}

}  // namespace engine
