#pragma once

namespace engine {

// Marks a component whose object roots a tree drawn in screen space (a UI canvas): the world
// pass leaves that tree to the pass that owns it.
class ScreenSpaceRoot {
 public:
  virtual ~ScreenSpaceRoot() = default;
  // False for a nested root that belongs to an outer one.
  virtual bool isScreenSpaceRoot() const { return true; }
};

}  // namespace engine
