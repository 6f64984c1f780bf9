/*
 * Drives a physics body whose speed comes from taps. OnClick raises the speed, a routine lowers it
 * once a second, FixedUpdate hands it to the body as velocity, and Update pulls the car back
 * towards its start. A trigger contact or OnCarStop sets isEndGame, after which taps and the
 * backward slide do nothing.
 */
#include "minigames/game05/FifthGamePolice.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "minigames/frame/FrameSound.h"

PD_COMPONENT(FifthGamePolice);

void FifthGamePolice::Awake() {
  boxCollider = GetComponent<engine::BoxCollider2D>();
  body = GetComponent<engine::Rigidbody2D>();
  startPosition = transform().localPosition().x;
  // The flag is static and outlives the car, so without this a tap from an earlier chase would
  // suppress the hint in the next one.
  IsMovingCar = false;
}

void FifthGamePolice::Start() {
  reducer = StartRoutine(SpeedReducer(), "SpeedReducer");
}

engine::Routine FifthGamePolice::SpeedReducer() {
  for (;;) {
    // Clamped at zero: a speed of 1 with a reduceRate of 1.5 becomes 0, not -0.5, which would
    // drive the car backwards.
    if (speed > 0) speed = std::max(speed - reduceRate, 0.0f);
    co_await engine::WaitForSeconds(1);
  }
}

void FifthGamePolice::StopReducer() {
  StopRoutine(reducer);
}

void FifthGamePolice::OnClick() {
  if (isEndGame) return;
  if (speed < maxSpeed) speed = std::min(speed + increaseRate, maxSpeed);
  if (auto* a = policeAnimation.get()) a->SetTrigger("Touch");
  IsMovingCar = true;
}

void FifthGamePolice::FixedUpdate() {
  if (auto* b = body.get())
    b->velocity = {speed * kVelocityFactor * engine::Time::fixedDeltaTime(), 0};
}

void FifthGamePolice::Update() {
  if (isEndGame) return;
  engine::Transform& t = transform();
  engine::Vec3 p = t.localPosition();
  if (p.x <= startPosition) return;
  // Slides back, but never past where it started.
  p.x = std::max(p.x - kDriftBack * engine::Time::deltaTime(), startPosition);
  t.SetLocalPosition(p);
}

void FifthGamePolice::OnTriggerEnter2D(engine::BoxCollider2D& other) {
  if (isEndGame) return;
  if (auto* shown = catchObject.get(); shown && !shown->activeSelf()) shown->SetActive(true);
  StopReducer();
  isEndGame = true;
  // FixedUpdate does not look at isEndGame, so it is the zero speed that brings the body to rest.
  speed = 0;
  if (auto* own = boxCollider.get()) own->SetEnabled(false);
  other.SetEnabled(false);
  OnArrestedHandler();
  FrameSound::Play(catchAudioClip);
}

void FifthGamePolice::OnCarStop() {
  StopReducer();
  isEndGame = true;
  speed = 0;
}
