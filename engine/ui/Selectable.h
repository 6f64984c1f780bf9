#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"

namespace engine {

class Graphic;

// A control the pointer can press: tracks hover and press and tints its target graphic for
// the normal, highlighted, pressed and disabled looks. Not interactable (itself, or through a
// canvas group) means no reactions at all.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // none: the graphic on this object
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // The look settings every control shares, for the controls' own Fields.
  template <class V>
  void SelectableFields(V& v) {
    v("interactable", interactable);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
  }

  bool IsInteractable() const;
  State state() const;
  bool isPressed() const { return pressed_; }
  // Forgets a press whose release will go elsewhere (a drag handed to a clone).
  void ClearPress() {
    pressed_ = hovered_ = false;
    Refresh();
  }
  Graphic* target() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  // The look for a state; controls that swap sprites extend it.
  virtual void ApplyState(State s);
  void Refresh();

 private:
  bool pressed_ = false;
  bool hovered_ = false;
  State applied_ = State::Normal;
  bool appliedOnce_ = false;
};

}  // namespace engine
