/*
 * Moves an object on fixed steps, either to a requested point or along its velocity, and turns it
 * by its angular velocity. Enabling adds the body to the physics system and disabling takes it out
 * again, when there is such a system.
 */
#include "engine/physics/Rigidbody2D.h"

#include <array>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

PD_COMPONENT(Rigidbody2D);

Vec2 Rigidbody2D::position() const {
  const Vec3 p = transform().position();
  return {p.x, p.y};
}

void Rigidbody2D::MovePosition(Vec2 p) {
  hasTarget_ = true;
  target_ = p;
}

void Rigidbody2D::Step(float dt, Vec2 gravity) {
  if (!simulated || bodyType == RigidbodyType2D::Static) {
    // A request made while the body cannot move is dropped, so it does not jump later.
    hasTarget_ = false;
    return;
  }
  Transform& t = transform();
  if (hasTarget_) {
    hasTarget_ = false;
    const Vec3 p = t.position();
    t.SetPosition({target_.x, target_.y, p.z});
  } else {
    // Velocity changes before the move, so this step already uses the new speed.
    if (bodyType == RigidbodyType2D::Dynamic && gravityScale != 0)
      velocity = velocity + gravity * (gravityScale * dt);
    if (velocity.x != 0 || velocity.y != 0) {
      const Vec3 p = t.position();
      t.SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
    }
  }
  if (angularVelocity != 0) t.SetRotation(t.rotation() + angularVelocity * dt);
}

void Rigidbody2D::OnEnable() {
  if (auto* s = Engine::Current().GetSystem<PhysicsSystem>()) s->AddBody(this);
}

void Rigidbody2D::OnDisable() {
  if (auto* s = Engine::Current().GetSystem<PhysicsSystem>()) s->RemoveBody(this);
}

}  // namespace engine
