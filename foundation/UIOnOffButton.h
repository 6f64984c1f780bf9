#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/ui/Button.h"

// A two-look toggle button (the frame's pause control): "on" sprites while IsSelected, "off"
// sprites otherwise. The flags are class-wide, so one such button lives at a time.
class UIOnOffButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::string offNormalSprtie;
  std::string offPressedSprtie;
  std::string onNormalSprtie;
  std::string onPressedSprtie;

  static inline bool IsSelected = false;  // requested look
  static inline bool isSelected = false;  // look last applied

  void Awake() override;
  void Update() override;
  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }

  template <class V>
  void Fields(V& v) {
    v("offNormalSprtie", offNormalSprtie);
    v("offPressedSprtie", offPressedSprtie);
    v("onNormalSprtie", onNormalSprtie);
    v("onPressedSprtie", onPressedSprtie);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &UIOnOffButton::OnClick);
  }

 private:
  engine::Ref<engine::Button> button;
};
