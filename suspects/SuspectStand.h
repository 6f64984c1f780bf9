#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "suspects/Suspect.h"

// Sits on the object that holds a figure and lifts it by its legs' length, so figures of any leg
// length stand on one floor. The figure itself stays at the holder's origin, free for its
// reactions to move.
class SuspectStand : public engine::Component {
 public:
  engine::Ref<Suspect> suspect;
  float floor = 0;  // the holder's local height where the soles go

  void LateUpdate() override;

  // How far above the soles the hip line is, in figure units.
  static float LegLength(CHARACTER_LEG_TYPE leg);

  template <class V>
  void Fields(V& v) {
    v("suspect", suspect);
    v("floor", floor);
  }
};
