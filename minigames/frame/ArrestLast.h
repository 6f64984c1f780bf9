#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "suspects/Suspect.h"

// Puts the figure it sits on behind bars, hands up, as soon as it starts.
class ArrestLast : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<Suspect> suspect;
};
