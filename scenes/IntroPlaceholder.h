#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// Stands in for the intro scene until it is built: the start-up services, the patch step,
// a fade to black, then the terms scene (or the main menu while there is no terms scene).
class IntroPlaceholder : public engine::Component {
 public:
  void Start() override;

  static const char* NextScene();

 private:
  engine::Routine LoadMain();
  bool loading_ = false;
};
