/*
 * Runs physics through real engine frames and checks which contact notices arrive, in what order,
 * and where moving bodies end up. Box builds an object with a collider and a ContactProbe; a test
 * places or moves such boxes, calls Step so that a physics step sees the change, then reads the
 * probes' logs. New contacts are found by a step, while switching a collider off ends its contacts
 * inside the call itself. Box leaves the collider at its default size of one unit, so unrotated
 * boxes meet when their centres are less than one unit apart on both axes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/AnimFixture.h"

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Rigidbody2D;

namespace {

// Writes down every contact notice its object gets, by the other object's name.
class ContactProbe : public engine::Component, public engine::ITriggerHandler2D {
 public:
  std::vector<std::string> log;
  int stays = 0;
  // Runs after the notice is logged, so whatever it sets off, such as an Exit from disabling a
  // collider, lands behind the Enter in the log. Empty means no reaction.
  std::function<void(BoxCollider2D&)> onEnter;

  void OnTriggerEnter2D(BoxCollider2D& other) override {
    log.push_back("Enter:" + other.gameObject()->name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay2D(BoxCollider2D&) override { ++stays; }
  void OnTriggerExit2D(BoxCollider2D& other) override {
    log.push_back("Exit:" + other.gameObject()->name());
  }
};

class PhysicsTest : public AnimTest {
 protected:
  struct Body {
    GameObject* obj;
    BoxCollider2D* collider;
    ContactProbe* probe;
  };
  // The probe sits on the same object as the collider, which is how it gets that collider's
  // notices. Position, layer and trigger flag are set before the next step, so no contact is
  // judged on default values.
  Body Box(const std::string& name, engine::Vec2 at, bool trigger, int layer = 0) {
    GameObject* g = Make(name);
    g->SetLayer(layer);
    g->transform().SetPosition({at.x, at.y, 0});
    auto* c = g->AddComponent<BoxCollider2D>();
    c->isTrigger = trigger;
    return {g, c, g->AddComponent<ContactProbe>()};
  }
  void MoveTo(GameObject* g, engine::Vec2 p) { g->transform().SetPosition({p.x, p.y, 0}); }
  // Two frames always hold at least one 0.02 s physics step.
  void Step() { Frames(2); }
  engine::PhysicsSystem& Physics() { return *E().GetSystem<engine::PhysicsSystem>(); }
  using Log = std::vector<std::string>;
};

TEST_F(PhysicsTest, BothSidesHearEnterStayAndExit) {
  Body spot = Box("Spot", {0, 0}, true);
  Body glass = Box("Glass", {5, 0}, false);
  Step();
  EXPECT_TRUE(spot.probe->log.empty());
  // The centres are 0.9 apart on x and 0.2 on y, both under 1, so the boxes overlap by a strip 0.1
  // wide.
  MoveTo(glass.obj, {0.9f, 0.2f});
  Step();
  EXPECT_EQ(spot.probe->log, Log{"Enter:Glass"});
  EXPECT_EQ(glass.probe->log, Log{"Enter:Spot"});
  // 30 frames are half a second, or about 25 physics steps of 0.02 s. The bound of 10 leaves room,
  // while the next check is exact: a step that tells one side of a stay must tell the other too.
  Frames(30);
  EXPECT_GT(spot.probe->stays, 10);
  EXPECT_EQ(spot.probe->stays, glass.probe->stays);
  EXPECT_EQ(spot.probe->log.size(), 1u) << "a lasting contact begins once";
  MoveTo(glass.obj, {1.2f, 0});
  Step();
  EXPECT_EQ(spot.probe->log, (Log{"Enter:Glass", "Exit:Glass"}));
  EXPECT_EQ(glass.probe->log, (Log{"Enter:Spot", "Exit:Spot"}));
}

// A pair reports only if at least one side is a trigger, its layers are not set to ignore each
// other, and both masks accept the other's layer. An empty mask accepts any layer. In the last
// case A on layer 8 accepts B, but B lists only 1 and 2, so neither side hears anything.
TEST_F(PhysicsTest, LayersAndMasksDecideWhoMeets) {
  struct Case {
    const char* what;
    int layerA, layerB;
    std::vector<int> contactA, contactB;
    bool ignoreLayers;
    bool triggerA, triggerB;
    bool meet;
  };
  const Case cases[] = {
      {"trigger meets solid", 0, 0, {}, {}, false, true, false, true},
      {"two triggers meet", 3, 4, {}, {}, false, true, true, true},
      {"two solids never report", 0, 0, {}, {}, false, false, false, false},
      {"ignored layer pair", 8, 9, {}, {}, true, true, false, false},
      {"mask names the other layer", 8, 9, {9}, {}, false, true, false, true},
      {"mask leaves the other layer out", 8, 0, {9}, {}, false, true, false, false},
      {"the other side's mask counts too", 8, 9, {}, {1, 2}, false, true, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Ten units between rows keeps boxes of one unit from touching a neighbouring case.
    const float y = 10.f * n++;  // each case in a place of its own
    Body a = Box(std::string("A") + c.what, {0, y}, c.triggerA, c.layerA);
    Body b = Box(std::string("B") + c.what, {0.5f, y}, c.triggerB, c.layerB);
    a.collider->contactLayers = c.contactA;
    b.collider->contactLayers = c.contactB;
    Physics().IgnoreLayerCollision(c.layerA, c.layerB, c.ignoreLayers);
    Step();
    EXPECT_EQ(!a.probe->log.empty(), c.meet) << c.what;
    EXPECT_EQ(!b.probe->log.empty(), c.meet) << c.what;
    // The ignore setting belongs to the physics system and not to the boxes. Left on, the pair 8
    // and 9 would stay silent in the next case, which expects a contact.
    Physics().IgnoreLayerCollision(c.layerA, c.layerB, false);
    a.obj->SetActive(false);
    b.obj->SetActive(false);
  }
}

// Three ways of losing a collider are tried in turn: disabling it, hiding its object and
// destroying the object. The first two send the Exit before the call returns; coming back always
// needs a step before the new Enter.
TEST_F(PhysicsTest, DisablingOrDestroyingAColliderEndsItsContactsAtOnce) {
  Body spot = Box("Spot", {0, 0}, true);
  Body brush = Box("Brush", {0.5f, 0}, false);
  Step();
  ASSERT_EQ(brush.probe->log, Log{"Enter:Spot"});
  brush.collider->SetEnabled(false);
  EXPECT_EQ(spot.probe->log, (Log{"Enter:Brush", "Exit:Brush"})) << "no step needed";
  EXPECT_EQ(brush.probe->log, (Log{"Enter:Spot", "Exit:Spot"}));
  // The contact has already been closed by the disable call, so this step must not send a second
  // Exit.
  Step();
  EXPECT_EQ(spot.probe->log.size(), 2u);
  brush.collider->SetEnabled(true);
  Step();
  EXPECT_EQ(spot.probe->log.back(), "Enter:Brush");

  brush.obj->SetActive(false);
  EXPECT_EQ(spot.probe->log.back(), "Exit:Brush");
  brush.obj->SetActive(true);
  Step();
  EXPECT_EQ(spot.probe->log.back(), "Enter:Brush");

  engine::Object::Destroy(brush.obj);
  // Destroy only marks the object; it goes at the end of the frame, and its Exit is sent then.
  Frames(1);
  EXPECT_EQ(spot.probe->log.back(), "Exit:Brush");
  Step();
  EXPECT_EQ(Physics().contactCount(), 0);
}

TEST_F(PhysicsTest, CarCatchDisablingBothCollidersInsideTheCallback) {
  // The police car meets only the criminal's car (layer 9), drives in on its rigid body and
  // switches both colliders off when it catches it.
  Body car = Box("PoliceCar", {-3, 0}, true, 8);
  car.collider->contactLayers = {9};
  auto* body = car.obj->AddComponent<Rigidbody2D>();
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  body->velocity = {2, 0};
  Body decoy = Box("Tree", {-1.5f, 0}, false, 0);
  Body criminal = Box("CriminalCar", {0, 0}, false, 9);
  // Both colliders go off while the Enter is still being handed out. The criminal's car must still
  // log its Enter before its Exit, whichever side is told first, and the contact must not live
  // long enough for a stay.
  car.probe->onEnter = [&](BoxCollider2D& other) {
    car.collider->SetEnabled(false);
    other.SetEnabled(false);
    body->velocity = {};
  };
  // The car has 2 units to go from -3 until the boxes touch at -1, which takes one second at speed
  // 2, half of these 120 frames. Had the callback not cleared the velocity, it would roll on to
  // about x = 1.
  Frames(120);
  EXPECT_EQ(car.probe->log, (Log{"Enter:CriminalCar", "Exit:CriminalCar"}));
  EXPECT_EQ(criminal.probe->log, (Log{"Enter:PoliceCar", "Exit:PoliceCar"}));
  EXPECT_TRUE(decoy.probe->log.empty()) << "the car's mask leaves layer 0 out";
  EXPECT_EQ(car.probe->stays, 0);
  const float x = car.obj->transform().position().x;
  // One step moves the car 2 * 0.02 = 0.04 units, so it can overshoot the touching point by that
  // much; the tolerance of 0.05 covers it.
  EXPECT_NEAR(x, -1.0f, 0.05f) << "stopped where the boxes first touched";
}

// Sets its body's velocity in FixedUpdate, as the police car does.
class Driver : public engine::Component {
 public:
  // Must be set before the first fixed step, since FixedUpdate uses it unchecked.
  Rigidbody2D* body = nullptr;
  void FixedUpdate() override { body->velocity = {1, 0}; }
};

// At time scale 1, 60 frames hold 50 steps of 0.02 s, so velocity 1 moves a body 1 unit; at scale
// 0.5 there are 25 steps and 0.5 units. The tolerance is far below the 0.02 of a single step, so
// one step too many or too few fails. The kinematic case has a gravity scale of 1 and must still
// keep y at 0.
TEST_F(PhysicsTest, BodiesMoveByVelocityOnEachFixedStep) {
  struct Case {
    const char* what;
    engine::RigidbodyType2D type;
    float gravityScale;
    float timeScale;
    engine::Vec2 moved;  // after one second of frames
  };
  using T = engine::RigidbodyType2D;
  const Case cases[] = {
      {"dynamic, no gravity by default", T::Dynamic, 0, 1, {1, 0}},
      {"kinematic", T::Kinematic, 1, 1, {1, 0}},
      {"half time scale: half the steps", T::Dynamic, 0, 0.5f, {0.5f, 0}},
      {"time scale 0: no step at all", T::Dynamic, 0, 0, {0, 0}},
      {"static never moves", T::Static, 0, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    GameObject* g = Make(c.what);
    auto* b = g->AddComponent<Rigidbody2D>();
    b->bodyType = c.type;
    b->gravityScale = c.gravityScale;
    b->velocity = {1, 0};
    engine::Time::SetTimeScale(c.timeScale);
    Frames(60);
    // The time scale is global, so it is put back before the next body is made and measured.
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(b->position().x, c.moved.x, 1e-4) << c.what;
    EXPECT_NEAR(b->position().y, c.moved.y, 1e-4) << c.what;
    g->SetActive(false);
  }

  GameObject* falling = Make("Falling");
  auto* fb = falling->AddComponent<Rigidbody2D>();
  fb->gravityScale = 1;
  Frames(30);
  // Half a second under a pull of 9.81 would give a speed near -4.9 and a drop of about 1.2 units;
  // the limits sit a little below that.
  EXPECT_LT(fb->velocity.y, -4.f);
  EXPECT_LT(fb->position().y, -1.f);

  // A velocity set in FixedUpdate moves the body in that same step.
  GameObject* driven = Make("Driven");
  auto* db = driven->AddComponent<Rigidbody2D>();
  driven->AddComponent<Driver>()->body = db;
  Frames(1);  // Start
  while (db->position().x == 0) Frames(1);
  // A frame of 1/60 s is shorter than a step, so it holds at most one. The loop therefore stops
  // right after the first move, which is 1 * 0.02.
  EXPECT_NEAR(db->position().x, 0.02f, 1e-6);
}

TEST_F(PhysicsTest, RotatedBoxesMeetOnlyWhenTheyReallyOverlap) {
  Body square = Box("Square", {0, 0}, true);
  Body diamond = Box("Diamond", {1.2f, 1.2f}, false);
  diamond.obj->transform().SetRotation(45);
  Step();
  EXPECT_TRUE(square.probe->log.empty()) << "the bounding boxes overlap, the boxes do not";
  MoveTo(diamond.obj, {0.8f, 0.8f});
  Step();
  EXPECT_EQ(square.probe->log, Log{"Enter:Diamond"});
  // A collapsed collider has no area.
  diamond.obj->transform().SetLocalScale({0, 1, 1});
  Step();
  EXPECT_EQ(square.probe->log.back(), "Exit:Diamond");
}

// The magnifier is dragged under a UI canvas (screen pixels) over a trigger in the world.
TEST_F(PhysicsTest, UiColliderMeetsWorldTriggerThroughTheCameraMapping) {
  GameObject* cam = Make("Main Camera");
  cam->AddComponent<engine::Camera>()->orthographicSize = 5;  // 720 px tall: 72 px a unit
  Body spot = Box("FingerPrintEvidence", {3, 0}, true);

  GameObject* canvas = Make("UI Root");
  canvas->AddComponent<engine::Canvas>();
  GameObject* glass = Make("game04_mag_anim", canvas);
  glass->AddComponent<engine::RectTransform>()->sizeDelta = {72, 72};
  auto* collider = glass->AddComponent<BoxCollider2D>();
  // Under the canvas sizes count in pixels: 72 px at 72 px a unit makes this collider as large as
  // the spot's box of one unit.
  collider->size = {72, 72};
  auto* probe = glass->AddComponent<ContactProbe>();
  // -300 px is about -4.2 units, far from the spot at 3 units, which is 216 px.
  glass->transform().SetLocalPosition({-300, 0, 0});
  Step();
  EXPECT_TRUE(spot.probe->log.empty());

  struct Drag {
    float x, y;
    bool touching;
  };
  const Drag path[] = {
      {216 - 80, 0, false},  // 1.1 units short of the spot
      {216 - 60, 30, true},  // boxes of 1 unit overlap within 1 unit
      {216, 0, true},
      {216, 100, false},  // 1.4 units above it
  };
  for (const Drag& d : path) {
    glass->transform().SetLocalPosition({d.x, d.y, 0});
    Step();
    EXPECT_EQ(Physics().Touching(*collider, *spot.collider), d.touching) << d.x << "," << d.y;
  }
  // The two touching points of the path belong to one lasting contact, hence a single Enter and a
  // single Exit.
  EXPECT_EQ(spot.probe->log, (Log{"Enter:game04_mag_anim", "Exit:game04_mag_anim"}));
  EXPECT_EQ(probe->log, (Log{"Enter:FingerPrintEvidence", "Exit:FingerPrintEvidence"}));
}

}  // namespace
