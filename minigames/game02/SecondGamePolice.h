#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/anim/Animator.h"
#include "engine/ui/PlaySound.h"
#include "foundation/EnumTraits.h"
#include "minigames/game02/ISecondGamePoliceAnimListener.h"

// The officer's animation states; the trigger of each is its name.
enum class SecondGamePoliceAnimationState { Idle = 0, In = 1, Question = 2 };

template <>
struct engine::EnumMembers<SecondGamePoliceAnimationState> {
  using E = SecondGamePoliceAnimationState;
  static constexpr std::array<std::pair<E, std::string_view>, 3> members{
      {{E::Idle, "Idle"}, {E::In, "In"}, {E::Question, "Question"}}};
};

// Game two's officer: walks up to the height wall once every mug shot hangs there, says his line
// and asks which of them is as tall as the criminal. Clicking him asks again.
class SecondGamePolice : public engine::Component,
                         public ISecondGamePoliceAnimListener,
                         public engine::IPointerClickHandler {
 public:
  using AnimationState = SecondGamePoliceAnimationState;

  // Looks up the controller and the line, and says it: he comes in when first shown.
  void Awake() override;

  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
  void OnAnimation_Idle() override;
  void OnAnimation_In() override;
  void OnAnimation_Question() override;

  template <class V>
  void Fields(V&) {}
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &SecondGamePolice::OnClick);
    m("OnAnimation_Idle", &SecondGamePolice::OnAnimation_Idle);
    m("OnAnimation_In", &SecondGamePolice::OnAnimation_In);
    m("OnAnimation_Question", &SecondGamePolice::OnAnimation_Question);
  }

 private:
  void Trigger(AnimationState state);

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::PlaySound> playSound;
};
