/*
 * Draws a widget's sprite, or a plain rectangle when none is assigned, in the way `type` selects.
 * Render settles colour and area first, so the aspect fit applies before a simple or filled draw.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PD_COMPONENT(Image);

void Image::SetNativeSize() {
  auto s = sprite.Get();
  auto* rt = rectTransform();
  if (!s || !s->valid() || !rt) return;
  rt->SetSize({s->width(), s->height()});
}

void Image::Render(Renderer& r, const Affine2D& toScreen, float alpha) const {
  const Color c = drawColor(alpha);
  if (c.a <= 0) return;
  Rect area = rect();
  auto s = sprite.Get();
  if (!sprite.path.empty() || s) {
    if (!s || !s->valid()) return;  // a sprite that failed to load leaves the slot empty
  } else {
    r.FillRect(toScreen, area, c);
    return;
  }
  if (preserveAspect && type != ImageType::Sliced) {
    const float aspect = s->width() / s->height();
    // Shrinks the side that is too long and centres the result. A sprite of aspect 2 in a 100 by
    // 100 area keeps width 100, gets height 50 and moves by 25.
    if (area.width / area.height > aspect) {
      const float w = area.height * aspect;
      area.x += (area.width - w) * 0.5f;
      area.width = w;
    } else {
      const float h = area.width / aspect;
      area.y += (area.height - h) * 0.5f;
      area.height = h;
    }
  }
  switch (type) {
    case ImageType::Simple:
      r.DrawSprite(*s, toScreen, area, c);
      break;
    case ImageType::Sliced:
      // A multiplier of 2 gives a scale of 0.5; the floor of 0.01 avoids dividing by zero and caps
      // the scale at 100.
      r.DrawSliced(*s, toScreen, area, 1.0f / std::max(0.01f, pixelsPerUnitMultiplier), c,
                   fillCenter);
      break;
    case ImageType::Filled:
      r.DrawFilled(*s, toScreen, area, c, fillMethod, fillAmount, fillOrigin, fillClockwise);
      break;
  }
}

}  // namespace engine
