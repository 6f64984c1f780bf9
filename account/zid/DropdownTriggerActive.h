#pragma once
#include "engine/Component.h"

class QmZIDInfoPopup;

// Holds the scene's settings popup for the language list's animation events.
class DropdownTriggerActive : public engine::Component {
 public:
  engine::Ref<QmZIDInfoPopup> infoPopup;
  void Awake() override;
};
