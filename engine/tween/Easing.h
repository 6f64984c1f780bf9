#pragma once
#include <span>
#include <string_view>
#include <utility>

#include "engine/Reflect.h"

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InElastic,
  OutElastic
};

// Ease curves: progress 0..1 in, eased progress out. Every curve starts at 0 and ends at 1;
// the back and elastic curves overshoot in between.
class Easing {
 public:
  static float Evaluate(Ease e, float t);
};

template <>
struct EnumInfo<Ease> {
  static constexpr bool known = true;
  static std::span<const std::pair<Ease, std::string_view>> members();
};

}  // namespace engine
