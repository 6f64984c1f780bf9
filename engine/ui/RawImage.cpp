/*
 * Draws part of a texture in the graphic's colour and can size the rectangle to that part.
 */
#include "engine/ui/RawImage.h"

#include "engine/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_COMPONENT(RawImage);

void RawImage::SetNativeSize() {
  auto t = texture.Get();
  auto* rt = rectTransform();
  if (!t || !rt) return;
  // Only the visible part counts: a texture 512 wide with a uvRect width of 0.5 gives 256.
  rt->SetSize({t->width() * uvRect.width, t->height() * uvRect.height});
}

void RawImage::Render(Renderer& r, const Affine2D& toScreen, float alpha) const {
  auto t = texture.Get();
  const Color c = drawColor(alpha);
  if (!t || c.a <= 0) return;
  r.DrawTexture(*t, toScreen, rect(), uvRect, c);
}

}  // namespace engine
