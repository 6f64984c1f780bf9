#pragma once
#include <array>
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
struct EnumMembers<Ease> {
  static constexpr std::array<std::pair<Ease, std::string_view>, 17> members{{
      {Ease::Linear, "Linear"},
      {Ease::InQuad, "InQuad"},
      {Ease::OutQuad, "OutQuad"},
      {Ease::InOutQuad, "InOutQuad"},
      {Ease::InCubic, "InCubic"},
      {Ease::OutCubic, "OutCubic"},
      {Ease::InOutCubic, "InOutCubic"},
      {Ease::InSine, "InSine"},
      {Ease::OutSine, "OutSine"},
      {Ease::InOutSine, "InOutSine"},
      {Ease::InBack, "InBack"},
      {Ease::OutBack, "OutBack"},
      {Ease::InOutBack, "InOutBack"},
      {Ease::InBounce, "InBounce"},
      {Ease::OutBounce, "OutBounce"},
      {Ease::InElastic, "InElastic"},
      {Ease::OutElastic, "OutElastic"},
  }};
};

}  // namespace engine
