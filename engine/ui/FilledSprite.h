#pragma once
#include "engine/ui/Image.h"

namespace engine {

// An image that shows `fillAmount` (0..1) of its sprite: progress bars, timers.
class FilledSprite : public Image {
 public:
  FilledSprite() { type = ImageType::Filled; }
};

}  // namespace engine
