#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// The grown-ups' settings button of the main menu: the account plug-in's parental gate, then
// the settings popup in the current scene.
class SettingsPopupButton : public engine::Component {
 public:
  // Development scenes open the popup at once.
  bool withGate = true;
  template <class V>
  void Fields(V& v) {
    v("withGate", withGate);
  }

  void Awake() override;
  void Start() override;
  static void OnClickInfo();
  static void OpenPopup();

 private:
  engine::Routine PreparePopup();
};
