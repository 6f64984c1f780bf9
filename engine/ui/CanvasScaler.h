#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How many screen pixels one UI unit of its canvas takes. Scaling with the screen size blends
// the width ratio and the height ratio to the reference resolution in log space:
// matchWidthOrHeight 0 follows the width, 1 the height.
class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // for ConstantPixelSize

  float ScaleFor(int screenWidth, int screenHeight) const;

  template <class V>
  void Fields(V& v) {
    v("uiScaleMode", uiScaleMode);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
  }
};

template <>
struct EnumMembers<ScaleMode> {
  static constexpr std::array<std::pair<ScaleMode, std::string_view>, 2> members{{
      {ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
      {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
  }};
};

}  // namespace engine
