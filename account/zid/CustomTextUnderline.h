#pragma once
#include "engine/Component.h"
#include "engine/ui/Label.h"

// Underlines a text shown as a link with underscores in its child "underline", as wide as the
// text to the nearest underscore.
class CustomTextUnderline : public engine::Component {
 public:
  engine::Ref<engine::Label> linkText;

  void Awake() override;
  void Start() override;

  // How many underscores span `textWidth`, each `underscoreWidth` wide: the nearest whole
  // number, halves to the even one, at least one.
  static int UnderscoreCount(float textWidth, float underscoreWidth);
};
