/*
 * Runs a controller's layered state machine and writes the resulting pose to the objects below the
 * animator. Public calls go through EnsureReady, which binds the controller on first use and
 * builds the run state with Reset. Setters only record triggers, bools, weights and a pending
 * state; Evaluate then acts on them layer by layer, choosing transitions, advancing time and
 * firing events, and finishes with ApplyPose. Event handlers can call back into the animator in
 * the middle of this, so generation_ is compared after events to notice that the run state was
 * rebuilt.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/AnimationSystem.h"

namespace engine {

PD_COMPONENT(Animator);

namespace {
// Clip times are summed from float frame times: a mark counts as reached within this.
constexpr double kEps = 1e-6;
// A chain of exit-time transitions through empty states must end within one evaluation.
constexpr int kMaxChain = 8;
// A huge step through a short looping clip fires each event at most this many times.
constexpr long kMaxLaps = 64;

// A state without a clip has length 0, which the callers treat as already finished: its normalized
// time is 1 and exit times do not hold it back.
double Length(const AnimatorState& s) {
  return s.clip ? s.clip->length : 0;
}
}  // namespace

// Copies the settings only. The copy starts unbound, in no state and with no triggers set, and
// binds to its own object on first use.
Animator::Animator(const Animator& other)
    : Component(other),
      speed(other.speed),
      unscaledTime(other.unscaledTime),
      controller_(other.controller_) {}

void Animator::OnEnable() {
  if (auto* s = Engine::Current().GetSystem<AnimationSystem>()) s->Add(this);
}

void Animator::OnDisable() {
  if (auto* s = Engine::Current().GetSystem<AnimationSystem>()) s->Remove(this);
}

void Animator::OnDestroy() {
  binding_.Release();
}

void Animator::SetController(Asset<AnimatorController> controller) {
  controller_ = std::move(controller);
  // The old controller and its run state stay in place until the next call to EnsureReady, so a
  // handler that merely swaps the controller does not pull them away from a running evaluation.
  ready_ = false;
}

const AnimatorController* Animator::controller() {
  return EnsureReady() ? bound_.get() : nullptr;
}

void Animator::ReportOnce(const std::string& what, const std::string& message) {
  if (reported_.insert(what).second) Log::Error(message);
}

bool Animator::EnsureReady() {
  if (ready_) return bound_ != nullptr;
  // Set before the attempt, so a missing or empty controller is tried once and not every frame.
  // After that bound_ alone tells whether there is anything to play; SetController allows a new
  // attempt.
  ready_ = true;
  if (bound_) {
    binding_.Release();
    bound_ = nullptr;
  }
  auto c = controller_.Get();
  if (!c) {
    // A path that names no controller has been logged by the resource loader already.
    if (controller_.path.empty())
      ReportOnce("controller", "[Debug] Animator on '" + gameObject()->Path() +
                                   "' has no controller and does nothing");
    return false;
  }
  if (c->layers.empty()) return false;
  // Must come before Reset, which sizes the run state from bound_.
  bound_ = c;
  Reset();
  return true;
}

void Animator::Reset() {
  ++generation_;
  const AnimatorController& c = *bound_;
  layers_.assign(c.layers.size(), LayerRun{});
  for (size_t i = 0; i < c.layers.size(); ++i) layers_[i].weight = c.layers[i].weight;
  // Both arrays span all parameters, so one parameter index works in either, whatever the
  // parameter's type.
  triggers_.assign(c.parameters.size(), 0);
  bools_.assign(c.parameters.size(), 0);
  for (size_t i = 0; i < c.parameters.size(); ++i) bools_[i] = c.parameters[i].defaultBool;
  for (auto& path : binding_.Bind(*gameObject(), c))
    ReportOnce("path:" + path, "[Error] Animator on '" + gameObject()->Path() + "': controller '" +
                                   c.name + "' animates '" + path +
                                   "', which is not below the object");
}

void Animator::Rebind() {
  if (!EnsureReady()) return;
  // Unlike Reset this leaves states, times and parameters as they are; only the object lookup is
  // done anew.
  for (auto& path : binding_.Bind(*gameObject(), *bound_))
    ReportOnce("path:" + path, "[Error] Animator on '" + gameObject()->Path() + "': controller '" +
                                   bound_->name + "' animates '" + path +
                                   "', which is not below the object");
}

// Turns a name into an index for triggers_ or bools_, or -1 when the controller is missing, the
// name is unknown or the type differs. Callers do nothing or return false on -1.
int Animator::Parameter(std::string_view name, AnimatorParameter::Type type) {
  if (!EnsureReady()) return -1;
  int p = bound_->FindParameter(name);
  const char* kind = EnumNameOr(type, "bool");
  if (p < 0) {
    ReportOnce("param:" + std::string(name), "[Error] Animator on '" + gameObject()->Path() +
                                                 "': controller '" + bound_->name +
                                                 "' has no parameter '" + std::string(name) + "'");
    return -1;
  }
  if (bound_->parameters[p].type != type) {
    ReportOnce("type:" + std::string(name),
               "[Error] Animator on '" + gameObject()->Path() + "': parameter '" +
                   std::string(name) + "' of controller '" + bound_->name + "' is not a " + kind);
    return -1;
  }
  return p;
}

void Animator::SetTrigger(std::string_view name) {
  int p = Parameter(name, AnimatorParameter::Type::Trigger);
  if (p >= 0) triggers_[p] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  int p = Parameter(name, AnimatorParameter::Type::Trigger);
  if (p >= 0) triggers_[p] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) {
  int p = Parameter(name, AnimatorParameter::Type::Trigger);
  return p >= 0 && triggers_[p];
}

void Animator::SetBool(std::string_view name, bool value) {
  int p = Parameter(name, AnimatorParameter::Type::Bool);
  if (p >= 0) bools_[p] = value;
}

bool Animator::GetBool(std::string_view name) {
  int p = Parameter(name, AnimatorParameter::Type::Bool);
  return p >= 0 && bools_[p];
}

int Animator::layerCount() {
  return EnsureReady() ? static_cast<int>(layers_.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) {
  return EnsureReady() ? bound_->FindLayer(layerName) : -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!EnsureReady()) return;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    ReportOnce("layer:" + std::to_string(layer), "[Error] Animator on '" + gameObject()->Path() +
                                                     "': controller '" + bound_->name +
                                                     "' has no layer " + std::to_string(layer));
    return;
  }
  layers_[layer].weight = std::clamp(weight, 0.f, 1.f);
}

float Animator::GetLayerWeight(int layer) {
  if (!EnsureReady() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  // The lowest layer counts as full weight whatever was stored for it, matching ApplyPose.
  return layer == 0 ? 1.f : layers_[layer].weight;
}

std::string Animator::GetCurrentStateName(int layer) {
  if (!EnsureReady() || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  const int s = layers_[layer].state;
  return s < 0 ? std::string() : bound_->layers[layer].states[s].name;
}

bool Animator::IsInState(std::string_view stateName, int layer) {
  if (!EnsureReady() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
  const int s = layers_[layer].state;
  return s >= 0 && bound_->layers[layer].states[s].name == stateName;
}

double Animator::GetNormalizedTime(int layer) {
  if (!EnsureReady() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
  const LayerRun& l = layers_[layer];
  if (l.state < 0) return 0;
  const double len = Length(bound_->layers[layer].states[l.state]);
  return len > 0 ? l.time / len : 1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!EnsureReady()) return;
  const AnimatorController& c = *bound_;
  for (size_t i = 0; i < c.layers.size(); ++i) {
    if (layer >= 0 && static_cast<int>(i) != layer) continue;
    int s = c.layers[i].FindState(stateName);
    if (s < 0) continue;
    // Only noted here, so until the next Evaluate the queries still report the old state. A second
    // Play on the same layer before then replaces the first.
    layers_[i].pendingState = s;
    // Normalized time becomes seconds: 0.5 of a 2 s clip is 1 s. Negative values start at 0, and
    // so does a state without a clip.
    layers_[i].pendingTime = std::max(0.f, normalizedTime) * Length(c.layers[i].states[s]);
    return;
  }
  ReportOnce("state:" + std::string(stateName) + "@" + std::to_string(layer),
             "[Error] Animator on '" + gameObject()->Path() + "': controller '" + c.name +
                 "' has no state '" + std::string(stateName) + "'" +
                 (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()));
}

void Animator::SendEvent(const AnimationEvent& e) {
  GameObject* g = gameObject();
  bool received = false;
  Engine::Current().Guard(
      [&] { received = g->SendMessage(e.function, e.hasArgument ? &e.argument : nullptr); });
  if (!received)
    ReportOnce("event:" + e.function, "[Error] Animation event '" + e.function + "' of '" +
                                          (bound_ ? bound_->name : std::string()) +
                                          "' has no receiver on '" + g->Path() + "'");
}

void Animator::FireEvents(size_t layer, double from, double to, bool includeFrom) {
  const LayerRun& l = layers_[layer];
  if (layer > 0 && l.weight <= 0) return;  // a layer that shows nothing says nothing
  const AnimatorState& s = bound_->layers[layer].states[l.state];
  if (!s.clip || s.clip->events.empty() || to < from) return;
  const AnimationClip& clip = *s.clip;
  const int generation = generation_;
  auto inWindow = [&](double t) {
    // The start is normally excluded because the previous step already covered it. An event at 1.0
    // fires in a step ending at 0.9999999, thanks to the tolerance, and is not fired again by the
    // step that begins there. Entering a state includes the start, so events at time 0 fire.
    return (includeFrom ? t >= from - kEps : t > from + kEps) && t <= to + kEps;
  };
  if (!clip.loop || clip.length <= 0) {
    for (auto& e : clip.events) {
      // Events are sorted by time, so the rest lie beyond the end too.
      if (e.time > clip.length + kEps) break;
      if (inWindow(e.time)) {
        SendEvent(e);
        if (generation != generation_ || layers_[layer].state != l.state) return;
      }
    }
    return;
  }
  // State time is not wrapped, so each lap shifts the events by one clip length. With length 1 and
  // a step from 0.9 to 2.1, laps 0 to 2 are tried, and an event at 0.5 fires once, at 1.5.
  const long first = static_cast<long>(std::floor((from - kEps) / clip.length));
  const long last =
      std::min(static_cast<long>(std::floor((to + kEps) / clip.length)), first + kMaxLaps);
  // Copied because l refers to the live layer entry, which a handler may change.
  const int state = l.state;
  // Entering at time 0 makes first -1 through the tolerance; there is no lap before 0.
  for (long lap = std::max(0L, first); lap <= last; ++lap)
    for (auto& e : clip.events) {
      if (!inWindow(e.time + lap * clip.length)) continue;
      SendEvent(e);
      // The handler may have replaced the controller or moved the state machine.
      if (generation != generation_ || layers_[layer].state != state) return;
    }
}

void Animator::EnterState(size_t layer, int state, double time, bool fireStartEvents) {
  layers_[layer].state = state;
  layers_[layer].time = time;
  // State and time are set first, so a handler that queries the animator sees the new state.
  // Entering part way also fires the events between 0 and that point.
  if (fireStartEvents) FireEvents(layer, 0, time, true);
}

// Returns the target of the first transition that may be taken, or -1. Any-state transitions go
// before the state's own, and within each list the earlier one wins. A hit also records its
// trigger as used and sets carry, the time to start the target state at.
int Animator::ReadyTransition(size_t layer, double step, bool afterAdvance, double& carry) {
  const AnimatorLayer& def = bound_->layers[layer];
  const LayerRun& l = layers_[layer];
  const AnimatorState& s = def.states[l.state];
  const double len = Length(s);
  auto check = [&](const AnimatorTransition& t, bool fromAny) {
    // Otherwise an any-state transition whose conditions stay true would restart its own target in
    // every evaluation.
    if (fromAny && t.to == l.state && !t.canTransitionToSelf) return false;
    if (t.trigger >= 0 &&
        (!triggers_[t.trigger] || std::count(usedHere_.begin(), usedHere_.end(), t.trigger)))
      return false;
    for (auto& c : t.conditions)
      if (static_cast<bool>(bools_[c.parameter]) != c.value) return false;
    // Exit time is a multiple of the clip length and is compared with unwrapped time, so 2 on a
    // looping clip means after two laps.
    if (t.exitTime && len > 0 && l.time + kEps < *t.exitTime * len) return false;
    carry = 0;
    // The time past the exit point goes to the next state: at 1.04 s with the exit at 1 s, carry
    // is 0.04. The step caps it, so a transition that became possible long after its exit time
    // does not skip far into the target.
    if (t.exitTime && afterAdvance)
      carry = std::clamp(l.time - *t.exitTime * len, 0.0, std::max(0.0, step));
    // Reached only once every test has passed; a refused transition leaves the trigger set.
    if (t.trigger >= 0) {
      usedHere_.push_back(t.trigger);
      consumed_.push_back(t.trigger);
    }
    return true;
  };
  for (auto& t : def.anyState)
    if (check(t, true)) return t.to;
  for (auto& t : s.transitions)
    if (check(t, false)) return t.to;
  return -1;
}

void Animator::Evaluate(float deltaTime) {
  if (!EnsureReady()) return;
  const int generation = generation_;
  // Negative speeds count as 0, here and for the state below, so time never runs backwards.
  const double step = std::max(0.0, static_cast<double>(deltaTime) * std::max(0.f, speed));
  consumed_.clear();
  for (size_t i = 0; i < layers_.size(); ++i) {
    usedHere_.clear();
    LayerRun& l = layers_[i];
    const AnimatorLayer& def = bound_->layers[i];
    if (def.states.empty()) continue;
    if (l.pendingState >= 0) {
      const int s = l.pendingState;
      // Cleared before entering, so that a Play call from one of the start events is kept for the
      // next evaluation.
      l.pendingState = -1;
      EnterState(i, s, l.pendingTime, true);
    } else if (l.state < 0) {
      EnterState(i, def.defaultState, 0, true);
      // Triggers and bools set before the first frame take effect in it.
      double carry = 0;
      for (int chain = 0; chain < kMaxChain && generation == generation_; ++chain) {
        const int to = ReadyTransition(i, 0, false, carry);
        if (to < 0) break;
        EnterState(i, to, 0, true);
      }
    } else {
      double carry = 0;
      // Transitions are tried before time moves, so a trigger set since the last evaluation acts
      // at once. The new state then starts at 0 and this step is not added to it.
      int to = ReadyTransition(i, 0, false, carry);
      if (to >= 0) {
        EnterState(i, to, 0, true);
      } else {
        const double before = l.time;
        l.time += step * std::max(0.0, def.states[l.state].speed);
        // Events of the old state fire before its exit transitions are checked, so a trigger or
        // bool set by a handler can take effect in this same evaluation.
        FireEvents(i, before, l.time, false);
        if (generation != generation_) return;
        for (int chain = 0; chain < kMaxChain; ++chain) {
          to = ReadyTransition(i, step, true, carry);
          if (to < 0) break;
          EnterState(i, to, carry, true);
          if (generation != generation_) return;
        }
      }
    }
    if (generation != generation_) return;
  }
  // Left until all layers have run, so the layers see the same trigger whatever their order.
  for (int t : consumed_) triggers_[t] = 0;
  ApplyPose();
}

// Lays the layers over each other from the lowest up, between BeginPose and EndPose. Layers
// without weight, state or clip contribute nothing.
void Animator::ApplyPose() {
  binding_.BeginPose();
  for (size_t i = 0; i < layers_.size(); ++i) {
    const LayerRun& l = layers_[i];
    const float w = i == 0 ? 1.f : l.weight;
    if (w <= 0 || l.state < 0) continue;
    const AnimatorState& s = bound_->layers[i].states[l.state];
    if (!s.clip) continue;
    const double t = s.clip->SampleTime(l.time);
    // trackChannels runs parallel to the clip's tracks: entry k is the binding channel that track
    // k is blended into.
    for (size_t k = 0; k < s.clip->tracks.size(); ++k)
      binding_.Blend(s.trackChannels[k], s.clip->tracks[k], s.clip->tracks[k].Evaluate(t), w);
  }
  binding_.EndPose();
}

}  // namespace engine
