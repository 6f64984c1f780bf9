#pragma once
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <>
struct EnumMembers<RigidbodyType2D> {
  static constexpr std::array<std::pair<RigidbodyType2D, std::string_view>, 3> members{{
      {RigidbodyType2D::Dynamic, "Dynamic"},
      {RigidbodyType2D::Kinematic, "Kinematic"},
      {RigidbodyType2D::Static, "Static"},
  }};
};

// Moves its object by velocity on every fixed step. A dynamic body also falls by the world's
// gravity times `gravityScale` (0 by default: nothing in this game falls); a static one never
// moves. There is no collision response: contacts are reported to trigger handlers only.
class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  Vec2 velocity{};            // world units per second
  float angularVelocity = 0;  // degrees per second
  float gravityScale = 0;
  bool simulated = true;

  template <class V>
  void Fields(V& v) {
    v("bodyType", bodyType);
    v("velocity", velocity);
    v("angularVelocity", angularVelocity);
    v("gravityScale", gravityScale);
    v("simulated", simulated);
  }

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void SetKinematic(bool k) {
    bodyType = k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
  }
  // World position of the body's object.
  Vec2 position() const;
  // Puts the body at `p` at the next fixed step (instead of moving by velocity in that step).
  void MovePosition(Vec2 p);

  // One fixed step of `dt` seconds under `gravity`. Called by the physics system.
  void Step(float dt, Vec2 gravity);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool hasTarget_ = false;
  Vec2 target_{};
};

}  // namespace engine
