#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {

class BoxCollider2D;
class Rigidbody2D;

// The 2D world: moves rigid bodies by velocity on each fixed step, then finds which colliders
// overlap and tells trigger handlers on both sides when a contact begins, goes on and ends.
// A pair meets when at least one of the two is a trigger, the layer matrix lets their layers
// meet, and each collider's contact layers include the other's layer. A collider that is
// disabled, deactivated or destroyed ends its contacts at once. Colliders under a UI canvas
// (screen pixels) are mapped to the world through the main camera, so a dragged UI piece meets
// world triggers.
class PhysicsSystem : public EngineSystem {
 public:
  static constexpr int kLayers = 32;

  PhysicsSystem();

  Vec2 gravity{0, -9.81f};

  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool CanMeet(const BoxCollider2D& a, const BoxCollider2D& b) const;

  void AddCollider(BoxCollider2D* c);
  void RemoveCollider(BoxCollider2D* c);
  void AddBody(Rigidbody2D* b);
  void RemoveBody(Rigidbody2D* b);

  // Bodies, then contacts; once per fixed step.
  void PhysicsStep() override;
  void OnComponentDestroyed(Component* c) override;

  bool Touching(const BoxCollider2D& a, const BoxCollider2D& b) const;
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  struct Contact {
    BoxCollider2D* a;
    BoxCollider2D* b;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Notice {
    Phase phase;
    Key key;
    BoxCollider2D* a;
    BoxCollider2D* b;
  };

  static Key KeyOf(const BoxCollider2D& a, const BoxCollider2D& b);
  void FindContacts();
  void Deliver(const Notice& n);
  void Drain();
  static void Tell(BoxCollider2D& self, BoxCollider2D& other, Phase phase);

  std::array<uint32_t, kLayers> matrix_{};
  std::vector<BoxCollider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::map<Key, Contact> contacts_;
  std::deque<Notice> pending_;
  bool dispatching_ = false;
};

}  // namespace engine
