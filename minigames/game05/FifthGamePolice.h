#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ITriggerHandler2D.h"
#include "engine/physics/Rigidbody2D.h"

// The police car of the chase. Every tap adds speed up to a ceiling, a reducer takes some away
// every second, the physics step turns speed into velocity, and an untapped car slides slowly
// back towards where it started. Touching the criminal's car ends the chase.
class FifthGamePolice : public engine::Component,
                        public engine::IPointerClickHandler,
                        public engine::ITriggerHandler2D {
 public:
  // World units per second per unit of speed is this times the fixed step.
  static constexpr float kVelocityFactor = 0.05f;
  // How fast an untapped car slides back, in world units per second of game time.
  static constexpr float kDriftBack = 50 * 0.05f * 0.01f;

  engine::Ref<engine::Animator> policeAnimation;  // the officer in the car
  engine::Asset<engine::AudioClip> catchAudioClip;
  engine::Ref<engine::GameObject> catchObject;
  float speed = 0;
  float reduceRate = 0;
  float increaseRate = 0;
  float maxSpeed = 0;
  float startPosition = 0;
  bool isEndGame = false;

  // The car has been tapped since it was made.
  static inline bool IsMovingCar = false;
  // Raised on the catch.
  static inline engine::Event<> OnArrestedHandler;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
  void OnTriggerEnter2D(engine::BoxCollider2D& other) override;
  // Ends the chase without a catch.
  void OnCarStop();

  template <class V>
  void Fields(V& v) {
    v("policeAnimation", policeAnimation);
    v("catchAudioClip", catchAudioClip);
    v("catchObject", catchObject);
    v("speed", speed);
    v("reduceRate", reduceRate);
    v("increaseRate", increaseRate);
    v("maxSpeed", maxSpeed);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &FifthGamePolice::OnClick);
    m("OnCarStop", &FifthGamePolice::OnCarStop);
  }

 private:
  engine::Routine SpeedReducer();
  void StopReducer();

  engine::Ref<engine::BoxCollider2D> boxCollider;
  engine::Ref<engine::Rigidbody2D> body;
  engine::RoutineHandle reducer;
};
