/*
 * Supplies the rectangle, tinted colour and default hit area that widgets share, with Awake adding
 * a RectTransform where none exists.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

Rect Graphic::rect() const {
  auto* rt = rectTransform();
  // Without a RectTransform the widget is 100 by 100, centred on its origin.
  return rt ? rt->rect() : Rect{-50, -50, 100, 100};
}

Color Graphic::drawColor(float alpha) const {
  return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
          color.a * stateTint.a * alpha};
}

// Points exactly on an edge count as hits.
bool Graphic::HitTest(Vec2 local) const {
  const Rect r = rect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
