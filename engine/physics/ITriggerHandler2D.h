#pragma once

namespace engine {

class BoxCollider2D;

// Components implement this to hear of 2D trigger contacts of a collider on their object.
// `other` is the collider on the far side; both sides are told.
class ITriggerHandler2D {
 public:
  virtual ~ITriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
  virtual void OnTriggerStay2D(BoxCollider2D& /*other*/) {}
  virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}
};

}  // namespace engine
