#pragma once
// Game five played as a child would: tap the police car at a child's pace, with a pause or
// two in which it slows and slides back, until it catches the criminal; then watch.
#include "app/AutoPlayer.h"
#include "minigames/game05/FifthGameManager.h"
#include "minigames/game05/FifthGamePolice.h"

inline void AutoPlayer::PlanGameFive() {
  auto* manager = engine_.FindObjectOfType<FifthGameManager>();
  if (!manager || manager->CurrentState() != FifthGameState::Tracking) return;
  auto* car = engine_.FindObjectOfType<FifthGamePolice>();
  if (!car || car->isEndGame) return;
  if (moves_ == 0) Think(3.5);  // looks at the chase first (the hint shows)
  ++moves_;
  auto* body = car->transform().Find("Body/Car");
  Tap(body ? body->gameObject() : car->gameObject(), "faster", 0.35);
  if (moves_ == 9 || moves_ == 20) Think(2.0);  // a look away: the car slows and drifts back
}
