#pragma once
#include "engine/Component.h"

// A strip of the chase's scenery (hills, houses, the road's dashes) sliding left to show the
// cars' speed; it repeats every `period` units so it wraps without a seam. When the criminal
// is caught the strip slows to a stop over `stopSeconds`, as the cars do.
class ChaseScenery : public engine::Component {
 public:
  float speed = 1;    // world units per second of game time
  float period = 12;  // the strip's pattern repeats after this many units
  float stopSeconds = 0.6f;

  ~ChaseScenery() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool stopping() const { return stopping_; }

  template <class V>
  void Fields(V& v) {
    v("speed", speed);
    v("period", period);
    v("stopSeconds", stopSeconds);
  }

 private:
  void OnCaught();

  float startX_ = 0;
  float offset_ = 0;
  float stopFrom_ = 0;
  bool stopping_ = false;
};
