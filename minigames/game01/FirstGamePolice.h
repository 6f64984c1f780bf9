#pragma once
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/EnumTraits.h"
#include "minigames/game01/IFirstPoliceAnimListener.h"

// The officer's animation states; the trigger of each is its name.
enum class FirstGamePoliceAnimationState { Question = 0, Thumb = 1 };

template <>
struct engine::EnumMembers<FirstGamePoliceAnimationState> {
  using E = FirstGamePoliceAnimationState;
  static constexpr std::array<std::pair<E, std::string_view>, 2> members{
      {{E::Question, "Question"}, {E::Thumb, "Thumb"}}};
};

// Game one's officer: holds up a card with the criminal's top and cheers every right arrest.
// Clicking him shows the card again.
class FirstGamePolice : public engine::Component,
                        public IFirstPoliceAnimListener,
                        public engine::IPointerClickHandler {
 public:
  using AnimationState = FirstGamePoliceAnimationState;

  engine::Ref<engine::SpriteRenderer> hintSlot;
  std::vector<engine::Asset<engine::Sprite>> hintSprites;  // entry i shows top i + 1
  int hintIndex = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
  void OnAnimation_Question() override;
  void OnAnimation_Thumb() override;

  template <class V>
  void Fields(V& v) {
    v("hintSlot", hintSlot);
    v("hintSprites", hintSprites);
    v("hintIndex", hintIndex);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &FirstGamePolice::OnClick);
  }

 private:
  void OnArrested(bool isCriminal);
  void Trigger(AnimationState state);

  engine::Ref<engine::Animator> animator;
};
