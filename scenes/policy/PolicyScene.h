#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "foundation/PolicySceneLink.h"

// The terms scene: lets the permission notice run, then shows the agreement panel on an
// install that has not agreed yet, and goes on to the main menu.
class PolicyScene : public engine::Component, public PolicySceneLink {
 public:
  static constexpr const char* kAgreeKey = "policy_agree";
  static constexpr const char* kNextScene = "MainScene";

  void Start() override;

 private:
  engine::Routine WaitAgree();
  bool leaving_ = false;
};
