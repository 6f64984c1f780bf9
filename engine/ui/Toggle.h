#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class Graphic;

// An on/off box: a click flips `isOn`, shows or hides its mark graphic and tells
// `onValueChanged` the new value.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = false;
  Ref<Graphic> graphic;  // the mark shown while on
  ValueEvent<bool> onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(PointerEventData& e) override;
  void Start() override;

  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("isOn", isOn);
    v("graphic", graphic);
    v("onValueChanged", onValueChanged);
  }

 private:
  void ShowMark();
};

}  // namespace engine
