#pragma once
#include "engine/Component.h"
#include "engine/PointerEvents.h"

// Behind a popup: takes the clicks on the dimmed area so that no control below gets them.
class PopupBackground : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override { e.used = true; }
};
