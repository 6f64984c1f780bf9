#pragma once
#include <array>

#include "engine/Reflect.h"
#include "engine/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

// A sprite filling its rectangle: stretched (Simple), nine-sliced by the sprite's border
// (Sliced, for rounded panels of any size) or partly shown (Filled, for bars and dials).
// Without a sprite it is a plain rectangle of its colour.
class Image : public Graphic {
 public:
  Asset<Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3
  // left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float pixelsPerUnitMultiplier = 1;  // sliced borders: sprite pixels per UI unit

  void SetSprite(std::shared_ptr<Sprite> s) { sprite = Asset<Sprite>(std::move(s)); }
  // The rectangle takes the sprite's pixel size (one UI unit per sprite pixel).
  void SetNativeSize();

  void Render(Renderer& r, const Affine2D& toScreen, float alpha) const override;

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("imageType", type);  // "type" names the component in a document
    v("preserveAspect", preserveAspect);
    v("fillCenter", fillCenter);
    v("fillMethod", fillMethod);
    v("fillAmount", fillAmount);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
  }
};

template <>
struct EnumMembers<ImageType> {
  static constexpr std::array<std::pair<ImageType, std::string_view>, 3> members{{
      {ImageType::Simple, "Simple"},
      {ImageType::Sliced, "Sliced"},
      {ImageType::Filled, "Filled"},
  }};
};
template <>
struct EnumMembers<FillMethod> {
  static constexpr std::array<std::pair<FillMethod, std::string_view>, 3> members{{
      {FillMethod::Horizontal, "Horizontal"},
      {FillMethod::Vertical, "Vertical"},
      {FillMethod::Radial360, "Radial360"},
  }};
};

}  // namespace engine
