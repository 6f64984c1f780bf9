/*
 * Computes pixels per UI unit from a fixed factor or the screen's ratio to the reference size.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFor(int w, int h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float lw = std::log2(w / referenceResolution.x);
  const float lh = std::log2(h / referenceResolution.y);
  const float m = Clamp01(matchWidthOrHeight);
  // Blending logarithms gives a geometric mean: ratios 2 and 1 at match 0.5 yield about 1.41, not
  // 1.5.
  return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
