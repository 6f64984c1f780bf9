#pragma once
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Reflect.h"
#include "engine/Resources.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorParameter {
  enum class Type { Trigger, Bool };
  std::string name;
  Type type = Type::Trigger;
  bool defaultBool = false;
};

// As controller documents write them.
template <>
struct EnumMembers<AnimatorParameter::Type> {
  using T = AnimatorParameter::Type;
  static constexpr std::array<std::pair<T, std::string_view>, 2> members{{
      {T::Trigger, "trigger"},
      {T::Bool, "bool"},
  }};
};

struct AnimatorCondition {
  int parameter = -1;  // a bool parameter
  bool value = true;
};

// Leaves the current state for `to` when the trigger is set (it is consumed), every bool
// condition holds and, with an exit time, the state has played that far (1 = the clip's end).
struct AnimatorTransition {
  int to = -1;
  int trigger = -1;
  std::vector<AnimatorCondition> conditions;
  std::optional<double> exitTime;
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: an empty state of length 0
  double speed = 1;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> trackChannels;  // the controller channel of each of the clip's tracks
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;  // the base layer (0) always counts fully
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;  // checked before the current state's own

  int FindState(std::string_view stateName) const;
};

// One property of one object that some clip of the controller animates.
struct AnimatorChannel {
  int path = 0;  // index into AnimatorController::paths
  AnimProperty property = AnimProperty::PositionX;
};

// A state machine document (docs/animation.md): parameters, layers of states with clips, and
// the transitions between them. Shared by every animator that uses it; read-only once loaded.
class AnimatorController {
 public:
  std::string name;  // the resource path, for messages
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  std::vector<std::string> paths;
  std::vector<AnimatorChannel> channels;

  int FindParameter(std::string_view parameterName) const;
  int FindLayer(std::string_view layerName) const;

  // Builds a controller from its document. Clips named by a state are looked up in the
  // document's "clips" first, then loaded as clip resources. Problems go to `errors`; a
  // transition or condition that names something missing is dropped, the rest still works.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, std::string name,
                                                      std::vector<std::string>& errors);
};

template <>
struct ResourceTraits<AnimatorController> {
  static constexpr std::array<const char*, 1> extensions{".json"};
  static std::shared_ptr<AnimatorController> Load(const std::string& file, const std::string& path);
};

}  // namespace engine
