#pragma once
#include "engine/CallList.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable control: tints its graphic, shows its pressed sprite while held (when it has
// one) and runs `onClick` when clicked. The calls of `onClick` are scene data: target object,
// component and a declared message, so handlers are bound by name.
class Button : public Selectable, public IPointerClickHandler {
 public:
  CallList onClick;
  Asset<Sprite> normalSprite;   // none: the image's sprite when the button woke
  Asset<Sprite> pressedSprite;  // none: no sprite swap while pressed
  Asset<Sprite> disabledSprite;

  void OnPointerClick(PointerEventData& e) override;
  // A click from code, as if tapped.
  void Press();
  void SetNormalSprite(Asset<Sprite> s);
  void SetPressedSprite(Asset<Sprite> s);

  void Awake() override;

  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("normalSprite", normalSprite);
    v("pressedSprite", pressedSprite);
    v("disabledSprite", disabledSprite);
    v("onClick", onClick);
  }

 protected:
  void ApplyState(State s) override;
};

}  // namespace engine
