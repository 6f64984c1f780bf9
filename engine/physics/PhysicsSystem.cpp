/*
 * Steps the bodies, finds overlapping collider pairs and reports how each contact changed. Every
 * step builds world-space shapes, sweeps them along x and compares the resulting pairs with those
 * kept in contacts_. The differences go into pending_ as notices, which Drain delivers one by one
 * to the handlers on both objects. Handlers may remove colliders while this runs: RemoveCollider
 * queues the exits and the Drain already running delivers them.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenSpaceRoot.h"

namespace engine {

namespace {

// A collider's corners and bounds in world units, rebuilt for each search. The corners run around
// the box, so neighbours in the array share an edge.
struct Shape {
  BoxCollider2D* collider;
  Vec2 p[4];
  float x0, x1, y0, y1;
  bool axisAligned;
};

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Separating axes: the edge normals of both boxes. Touching counts as overlapping.
bool Separated(const Shape& a, const Shape& b) {
  const Shape* shapes[2] = {&a, &b};
  for (const Shape* s : shapes)
    for (int e = 0; e < 2; ++e) {
      // Opposite edges are parallel, so two edges per box give all the axes needed. The axis is
      // not normalised, because both boxes are projected on the same one and only the order of the
      // values matters.
      const Vec2 edge = s->p[e + 1] - s->p[e];
      const Vec2 axis{-edge.y, edge.x};
      float amin = INFINITY, amax = -INFINITY, bmin = INFINITY, bmax = -INFINITY;
      for (int i = 0; i < 4; ++i) {
        const float pa = a.p[i].x * axis.x + a.p[i].y * axis.y;
        const float pb = b.p[i].x * axis.x + b.p[i].y * axis.y;
        amin = std::min(amin, pa);
        amax = std::max(amax, pa);
        bmin = std::min(bmin, pb);
        bmax = std::max(bmax, pb);
      }
      // If one box covers 0 to 2 on this axis and the other 3 to 5, there is a gap and no other
      // axis needs testing.
      if (amax < bmin || bmax < amin) return true;
    }
  return false;
}

// Objects under a UI canvas are placed in screen pixels (origin bottom-left, y up).
bool UnderScreenRoot(const GameObject* g) {
  for (; g; g = g->transform().parentObject())
    for (auto& c : g->components())
      if (auto* r = dynamic_cast<const ScreenSpaceRoot*>(c.get());
          r && r->isScreenSpaceRoot() && c->enabled() && !c->IsDestroyed())
        return true;
  return false;
}

// Screen pixels (y up) to world units through the main camera, found once per step.
class UiToWorld {
 public:
  const Affine2D* Get() {
    // Kept apart from found_ so that a missing camera is not looked up again for every UI
    // collider.
    if (!looked_) {
      looked_ = true;
      if (Camera* cam = Camera::main()) {
        const int w = Screen::width(), h = Screen::height();
        // Turns y up into y down: with a height of 1080, y = 100 becomes 980.
        const Affine2D yDown{1, 0, 0, -1, 0, static_cast<float>(h)};
        map_ = cam->WorldToScreen(w, h).Inverse() * yDown;
        found_ = true;
      }
    }
    return found_ ? &map_ : nullptr;
  }

 private:
  Affine2D map_;
  bool looked_ = false;
  bool found_ = false;
};

// Returns false for a box to be left out, with its bounds not filled in. The area test uses the
// mapped corners, so a map that flattens the box counts too.
bool MakeShape(BoxCollider2D* c, Shape& s, UiToWorld& ui) {
  s.collider = c;
  c->WorldCorners(s.p);
  // A dragged UI piece meets world triggers: both are compared in world units. Without a
  // camera there is no world to map to, and UI pieces only meet each other.
  if (UnderScreenRoot(c->gameObject()))
    if (const Affine2D* m = ui.Get())
      for (auto& p : s.p) p = m->Apply(p);
  // A collapsed box (scale or size 0) touches nothing.
  if (std::fabs(Cross(s.p[1] - s.p[0], s.p[3] - s.p[0])) < 1e-12f) return false;
  s.x0 = s.x1 = s.p[0].x;
  s.y0 = s.y1 = s.p[0].y;
  for (int i = 1; i < 4; ++i) {
    s.x0 = std::min(s.x0, s.p[i].x);
    s.x1 = std::max(s.x1, s.p[i].x);
    s.y0 = std::min(s.y0, s.p[i].y);
    s.y1 = std::max(s.y1, s.p[i].y);
  }
  // Exact comparison is enough: a box that just misses it, or is turned by 90 degrees, takes the
  // slower axis test instead.
  s.axisAligned =
      s.p[0].y == s.p[1].y && s.p[0].x == s.p[3].x && s.p[1].x == s.p[2].x && s.p[2].y == s.p[3].y;
  return true;
}

bool Overlap(const Shape& a, const Shape& b) {
  // The cheap bounds test comes first. For two axis-aligned boxes the bounds are the boxes
  // themselves, so it already settles the answer.
  if (a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0) return false;
  if (a.axisAligned && b.axisAligned) return true;
  return !Separated(a, b);
}

// Layers outside 0 to 31 count as layer 0, which keeps array indexes and bit shifts in range.
int LayerIndex(int layer) {
  return layer >= 0 && layer < PhysicsSystem::kLayers ? layer : 0;
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
  // One row per layer and one bit per other layer; all bits set means every pair of layers may
  // meet.
  matrix_.fill(0xFFFFFFFFu);
}

// Writes both rows so the matrix stays symmetric: ignoring 3 and 5 clears bit 5 in row 3 and bit 3
// in row 5. GetIgnoreLayerCollision relies on this and reads only one row.
void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  a = LayerIndex(a);
  b = LayerIndex(b);
  if (ignore) {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  } else {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  return !(matrix_[LayerIndex(a)] & (1u << LayerIndex(b)));
}

bool PhysicsSystem::CanMeet(const BoxCollider2D& a, const BoxCollider2D& b) const {
  const int la = LayerIndex(a.layer()), lb = LayerIndex(b.layer());
  return !GetIgnoreLayerCollision(la, lb) && a.MeetsLayer(lb) && b.MeetsLayer(la);
}

// Puts the smaller id first, so ids 9 and 4 give (4, 9) whichever collider is passed first.
PhysicsSystem::Key PhysicsSystem::KeyOf(const BoxCollider2D& a, const BoxCollider2D& b) {
  return std::minmax(a.GetInstanceID(), b.GetInstanceID());
}

void PhysicsSystem::AddCollider(BoxCollider2D* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end())
    colliders_.push_back(c);
}

void PhysicsSystem::RemoveCollider(BoxCollider2D* c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), c);
  // A collider that is disabled and then destroyed comes here twice; the second call finds nothing
  // and ends.
  if (it == colliders_.end()) return;
  colliders_.erase(it);
  for (auto i = contacts_.begin(); i != contacts_.end();) {
    if (i->second.a == c || i->second.b == c) {
      pending_.push_back({Phase::Exit, i->first, i->second.a, i->second.b});
      // Erasing the contact also cancels any Enter or Stay still queued for it, because Deliver
      // looks the key up in contacts_.
      i = contacts_.erase(i);
    } else {
      ++i;
    }
  }
  Drain();
}

void PhysicsSystem::AddBody(Rigidbody2D* b) {
  if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}

void PhysicsSystem::RemoveBody(Rigidbody2D* b) {
  std::erase(bodies_, b);
}

void PhysicsSystem::OnComponentDestroyed(Component* c) {
  if (auto* col = dynamic_cast<BoxCollider2D*>(c))
    RemoveCollider(col);
  else if (auto* body = dynamic_cast<Rigidbody2D*>(c))
    RemoveBody(body);
}

void PhysicsSystem::PhysicsStep() {
  const float dt = Time::fixedDeltaTime();
  // Bodies come first so that contacts are found at the new positions.
  for (Rigidbody2D* b : bodies_) b->Step(dt, gravity);
  FindContacts();
}

void PhysicsSystem::FindContacts() {
  std::vector<Shape> shapes;
  shapes.reserve(colliders_.size());
  UiToWorld ui;
  for (BoxCollider2D* c : colliders_) {
    Shape s;
    if (MakeShape(c, s, ui)) shapes.push_back(s);
  }
  // Sweep along x: only boxes whose x ranges meet are compared.
  std::sort(shapes.begin(), shapes.end(),
            [](const Shape& a, const Shape& b) { return a.x0 < b.x0; });
  std::map<Key, Contact> now;
  for (size_t i = 0; i < shapes.size(); ++i) {
    BoxCollider2D* a = shapes[i].collider;
    // The list is sorted by left edge, so the first box that starts beyond this one's right edge
    // ends the inner loop. With x ranges 0 to 2, 1 to 3 and 4 to 5, the first box is compared only
    // with the second.
    for (size_t j = i + 1; j < shapes.size() && shapes[j].x0 <= shapes[i].x1; ++j) {
      BoxCollider2D* b = shapes[j].collider;
      if (!a->isTrigger && !b->isTrigger) continue;
      if (a->gameObject() == b->gameObject()) continue;
      if (!CanMeet(*a, *b) || !Overlap(shapes[i], shapes[j])) continue;
      // Stores the pair in the same order as its key, smaller id first.
      if (a->GetInstanceID() < b->GetInstanceID())
        now[KeyOf(*a, *b)] = {a, b};
      else
        now[KeyOf(*a, *b)] = {b, a};
    }
  }
  // Each pair gets one notice per step: Exit if it was only in the old set, Enter if only in the
  // new one, Stay if in both. Exits are queued ahead of the rest.
  for (auto& [k, c] : contacts_)
    if (!now.count(k)) pending_.push_back({Phase::Exit, k, c.a, c.b});
  for (auto& [k, c] : now)
    if (!contacts_.count(k)) pending_.push_back({Phase::Enter, k, c.a, c.b});
  for (auto& [k, c] : now)
    if (contacts_.count(k)) pending_.push_back({Phase::Stay, k, c.a, c.b});
  // Must follow the three comparisons, which need the old set, and come before Drain, since
  // Deliver drops an Enter whose key is not in contacts_.
  contacts_ = std::move(now);
  Drain();
}

void PhysicsSystem::Drain() {
  if (dispatching_) return;  // the outer pass delivers what handlers queue
  dispatching_ = true;
  while (!pending_.empty()) {
    // Copied and removed before delivery, because handlers may add to the queue.
    Notice n = pending_.front();
    pending_.pop_front();
    Deliver(n);
  }
  dispatching_ = false;
}

void PhysicsSystem::Deliver(const Notice& n) {
  // A contact ended by a handler earlier in this pass is not entered or continued any more;
  // its end has been queued instead.
  if (n.phase != Phase::Exit && !contacts_.count(n.key)) return;
  // The collider with the smaller id hears first.
  Tell(*n.a, *n.b, n.phase);
  Tell(*n.b, *n.a, n.phase);
}

void PhysicsSystem::Tell(BoxCollider2D& self, BoxCollider2D& other, Phase phase) {
  GameObject* g = self.gameObject();
  if (!g || g->IsDestroyed()) return;
  auto comps = g->components();  // a handler may add or remove components
  for (auto& c : comps) {
    auto* h = dynamic_cast<ITriggerHandler2D*>(c.get());
    // Checked just before each call, since an earlier handler may have disabled this component.
    if (!h || !c->isActiveAndEnabled()) continue;
    Engine::Current().Guard([&] {
      switch (phase) {
        case Phase::Enter:
          h->OnTriggerEnter2D(other);
          break;
        case Phase::Stay:
          h->OnTriggerStay2D(other);
          break;
        case Phase::Exit:
          h->OnTriggerExit2D(other);
          break;
      }
    });
  }
}

// Answers from the stored contacts without testing the shapes again, so movement since the last
// search does not show.
bool PhysicsSystem::Touching(const BoxCollider2D& a, const BoxCollider2D& b) const {
  return contacts_.count(KeyOf(a, b)) > 0;
}

}  // namespace engine
