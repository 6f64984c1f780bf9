/*
 * Turns the text of an animation event into a pair of enum values and raises it for the listeners.
 * PrintEvent receives the text, Parse splits it and looks up both halves in EnumMembers, and the
 * pair goes out even when the parse failed.
 */
#include "minigames/game05/LastGamePolice.h"

#include <cctype>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

PD_COMPONENT(LastGamePolice);

namespace {

// The casts to unsigned char are needed because std::tolower is undefined for negative values
// other than EOF.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

template <class E>
bool MemberNamed(std::string_view name, E& out) {
  for (const auto& [value, member] : engine::EnumMembers<E>::members)
    if (SameLetters(name, member)) {
      out = value;
      return true;
    }
  return false;
}

}  // namespace

bool LastGamePolice::Parse(std::string_view text, AnimationType& type, AnimationState& state) {
  type = AnimationType::None;
  state = AnimationState::None;
  // Only the first underscore splits: "Move_End_2" leaves "End_2" as the state, which matches no
  // member.
  const size_t cut = text.find('_');
  // Parsed into locals first, so that "Move_Stop", whose first half is valid, still leaves both
  // results at None.
  AnimationType t{};
  AnimationState s{};
  if (cut == std::string_view::npos || !MemberNamed(text.substr(0, cut), t) ||
      !MemberNamed(text.substr(cut + 1), s))
    return false;
  type = t;
  state = s;
  return true;
}

void LastGamePolice::PrintEvent(const std::string& animationEvent) {
  AnimationType type;
  AnimationState state;
  if (!Parse(animationEvent, type, state))
    engine::Log::Error("[Error] LastGamePolice: the animation event '" + animationEvent +
                       "' is not <type>_<state>");
  OnAnimationHandler(type, state);
}
