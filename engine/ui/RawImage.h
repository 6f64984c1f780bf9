#pragma once
#include "engine/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture (a downloaded picture, a video frame, pixels made by code) filling its rectangle.
class RawImage : public Graphic {
 public:
  Asset<Texture2D> texture;
  Rect uvRect{0, 0, 1, 1};

  void SetTexture(std::shared_ptr<Texture2D> t) { texture = Asset<Texture2D>(std::move(t)); }
  void SetNativeSize();
  void Render(Renderer& r, const Affine2D& toScreen, float alpha) const override;

  template <class V>
  void Fields(V& v) {
    v("texture", texture);
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("uvRect", uvRect);
  }
};

}  // namespace engine
