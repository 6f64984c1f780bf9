#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Event.h"
#include "foundation/EnumTraits.h"

enum class LastGamePoliceAnimationType { None = 0, Move = 1 };
enum class LastGamePoliceAnimationState { None = 0, Start = 1, End = 2 };

template <>
struct engine::EnumMembers<LastGamePoliceAnimationType> {
  using E = LastGamePoliceAnimationType;
  static constexpr std::array<std::pair<E, std::string_view>, 2> members{
      {{E::None, "None"}, {E::Move, "Move"}}};
};
template <>
struct engine::EnumMembers<LastGamePoliceAnimationState> {
  using E = LastGamePoliceAnimationState;
  static constexpr std::array<std::pair<E, std::string_view>, 3> members{
      {{E::None, "None"}, {E::Start, "Start"}, {E::End, "End"}}};
};

// The officer who walks up to the caught criminal. His animation tells, by events named like
// "Move_Start" and "Move_End", when a part of it begins and ends.
class LastGamePolice : public engine::Component {
 public:
  using AnimationType = LastGamePoliceAnimationType;
  using AnimationState = LastGamePoliceAnimationState;

  static inline engine::Event<AnimationType, AnimationState> OnAnimationHandler;

  // "<type>_<state>", names matched without regard to case; anything else is logged and told
  // as (None, None).
  void PrintEvent(const std::string& animationEvent);

  // The parse on its own: false (and None, None) for a text that names no members.
  static bool Parse(std::string_view text, AnimationType& type, AnimationState& state);

  template <class V>
  void Fields(V&) {}
  template <class M>
  static void Messages(M& m) {
    m("PrintEvent", &LastGamePolice::PrintEvent);
  }
};
