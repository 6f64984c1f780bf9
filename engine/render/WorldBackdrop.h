#pragma once

namespace engine {

class Renderer;

// A component drawn behind the whole world, right after the first camera clears (a video on
// the camera's far plane).
class WorldBackdrop {
 public:
  virtual ~WorldBackdrop() = default;
  virtual void DrawBackdrop(Renderer& r) = 0;
};

}  // namespace engine
