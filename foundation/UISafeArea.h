#pragma once
#include "engine/Component.h"

// Keeps the corner controls clear of a display cutout or the soft navigation bar: objects
// tagged "UICutoutLU" move right by the offset, "UICutoutRD" left.
class UISafeArea : public engine::Component {
 public:
  float fSafeAreaOffset = 0;

  void Awake() override;
  virtual void InitUI();

  template <class V>
  void Fields(V& v) {
    v("fSafeAreaOffset", fSafeAreaOffset);
  }
};
