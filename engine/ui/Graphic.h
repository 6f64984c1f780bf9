#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class Renderer;
class RectTransform;

// A visible UI widget filling its RectTransform. `color` is the widget's own colour; controls
// (buttons, toggles) tint it further for their pressed and disabled looks.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  Color stateTint{1, 1, 1, 1};  // set by the control that owns the look; not saved

  RectTransform* rectTransform() const;
  Rect rect() const;
  Color drawColor(float alpha) const;
  // Draws into the local rectangle; `toScreen` maps local space to output pixels.
  virtual void Render(Renderer& r, const Affine2D& toScreen, float alpha) const = 0;
  // Whether a point in local space hits the widget.
  virtual bool HitTest(Vec2 local) const;

  void Awake() override;
};

}  // namespace engine
