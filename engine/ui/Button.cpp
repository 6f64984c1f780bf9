/*
 * Runs onClick for taps and for clicks from code, and swaps the target image's sprite to follow
 * the selectable state. Both kinds of click go through Press, and both sprite setters go through
 * ApplyState, so a new sprite shows at once if the current state uses it.
 */
#include "engine/ui/Button.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace engine {

PD_COMPONENT(Button);

void Button::Awake() {
  // A sprite counts as set if it has a path or a loaded object, so one assigned from code without
  // a path is kept.
  if (normalSprite.path.empty() && !normalSprite.Get())
    if (auto* img = dynamic_cast<Image*>(target())) normalSprite = img->sprite;
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::SetNormalSprite(Asset<Sprite> s) {
  normalSprite = std::move(s);
  ApplyState(state());
}

void Button::SetPressedSprite(Asset<Sprite> s) {
  pressedSprite = std::move(s);
  ApplyState(state());
}

void Button::ApplyState(State s) {
  Selectable::ApplyState(s);
  auto* img = dynamic_cast<Image*>(target());
  if (!img) return;
  auto has = [](const Asset<Sprite>& a) { return !a.path.empty() || a.Get(); };
  const bool swapAway =
      (s == State::Pressed && has(pressedSprite)) || (s == State::Disabled && has(disabledSprite));
  // The sprite shown before the first swap is the one to come back to.
  if (swapAway && !has(normalSprite)) normalSprite = img->sprite;
  const Asset<Sprite>* pick = has(normalSprite) ? &normalSprite : nullptr;
  if (s == State::Pressed && has(pressedSprite)) pick = &pressedSprite;
  if (s == State::Disabled && has(disabledSprite)) pick = &disabledSprite;
  // With no sprite to pick, the image keeps what it shows.
  if (pick) img->sprite = *pick;
}

}  // namespace engine
