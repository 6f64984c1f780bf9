/*
 * Scrolls a strip by an offset that wraps at the period, and brakes it once the arrest event
 * arrives. Awake stores the x from which the offset is subtracted, OnCaught keeps the speed to
 * brake from, and Update applies both.
 */
#include "minigames/game05/ChaseScenery.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "minigames/game05/FifthGamePolice.h"

PD_COMPONENT(ChaseScenery);

ChaseScenery::~ChaseScenery() {
  FifthGamePolice::OnArrestedHandler.RemoveAll(this);
}

void ChaseScenery::Awake() {
  startX_ = transform().localPosition().x;
}

void ChaseScenery::OnEnable() {
  FifthGamePolice::OnArrestedHandler.Add(this, &ChaseScenery::OnCaught);
}

void ChaseScenery::OnDisable() {
  FifthGamePolice::OnArrestedHandler.Remove(this, &ChaseScenery::OnCaught);
}

void ChaseScenery::OnCaught() {
  stopping_ = true;
  stopFrom_ = speed;
}

void ChaseScenery::Update() {
  const float dt = engine::Time::deltaTime();
  // The braking is linear: from speed 3 with stopSeconds 0.6, a frame of 0.1 seconds takes off
  // 0.5. A stopSeconds of zero or less stops the strip at once.
  if (stopping_) speed = stopSeconds > 0 ? std::max(0.0f, speed - stopFrom_ * dt / stopSeconds) : 0;
  if (speed <= 0 || period <= 0) return;
  // With period 12, an offset of 11.9 plus a step of 0.3 wraps to 0.2, so the overshoot is kept.
  offset_ = std::fmod(offset_ + speed * dt, period);
  engine::Vec3 p = transform().localPosition();
  p.x = startX_ - offset_;
  transform().SetLocalPosition(p);
}
