/*
 * Turns a controller document into an AnimatorController in which names have become indices into
 * its vectors. FromJson runs a Builder, which reads the parameters, then the states of the layers
 * with their clips, then the transitions, because transitions look up both parameters and states
 * by name. Problems are added to a shared error list while reading goes on, so one pass can report
 * several. The Find methods return the first match or -1, which the Builder uses to spot
 * duplicates and missing names.
 */
#include "engine/anim/AnimatorController.h"

#include <map>
#include <set>

#include "engine/DocumentLoader.h"
#include "engine/Log.h"
#include "engine/anim/AnimDocument.h"

namespace engine {

namespace {

using nlohmann::json;

// Reports unknown keys without rejecting the object, so a misspelt optional field leaves its
// default in force but still shows up in the errors. Callers check that `j` is an object first,
// since key() on an array's iterator throws.
void CheckKeys(const json& j, const std::set<std::string>& known, const std::string& where,
               std::vector<std::string>& errors) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!known.count(it.key())) errors.push_back(where + ": unknown field '" + it.key() + "'");
}

// Holds references to the controller, the document and the error list, so all three must outlive
// it. The clip cache makes it good for one document only.
class Builder {
 public:
  Builder(AnimatorController& c, const json& doc, std::vector<std::string>& errors)
      : c_(c), doc_(doc), errors_(errors) {}

  void Build() {
    if (!doc_.is_object()) {
      errors_.push_back("a controller must be an object");
      return;
    }
    CheckKeys(doc_, {"parameters", "clips", "layers"}, "controller", errors_);
    ReadParameters();
    auto layers = doc_.find("layers");
    if (layers == doc_.end() || !layers->is_array() || layers->empty()) {
      errors_.push_back("no \"layers\"");
      return;
    }
    // States first, so transitions may name states that come later in the document.
    for (size_t i = 0; i < layers->size(); ++i) ReadLayerStates((*layers)[i], i);
    // Layer i of the controller must match element i of the document. That holds because
    // ReadLayerStates adds exactly one layer for each element, even a malformed one.
    for (size_t i = 0; i < c_.layers.size(); ++i) ReadLayerTransitions((*layers)[i], i);
  }

 private:
  void ReadParameters() {
    auto ps = doc_.find("parameters");
    if (ps == doc_.end()) return;
    if (!ps->is_array()) {
      errors_.push_back("\"parameters\" must be an array");
      return;
    }
    for (auto& p : *ps) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
        errors_.push_back("a parameter needs a \"name\"");
        continue;
      }
      AnimatorParameter param;
      param.name = p["name"].get<std::string>();
      CheckKeys(p, {"name", "type", "default"}, "parameter '" + param.name + "'", errors_);
      // Without a type a parameter keeps its default one, a trigger.
      const std::string type = p.value("type", std::string(EnumName(param.type)));
      if (!EnumFromName(type, param.type))
        errors_.push_back("parameter '" + param.name + "': unknown type '" + type +
                          "' (trigger or bool)");
      if (auto d = p.find("default"); d != p.end() && d->is_boolean())
        param.defaultBool = d->get<bool>();
      // The first declaration wins; a second entry with the same name could never be reached, as
      // FindParameter stops at the first.
      if (c_.FindParameter(param.name) >= 0) {
        errors_.push_back("parameter '" + param.name + "' is declared twice");
        continue;
      }
      c_.parameters.push_back(std::move(param));
    }
  }

  // Looks a clip up once per name and remembers the result for this build, a null one included.
  // States that name the same clip share one object, and a missing clip is reported only for the
  // first state that names it.
  std::shared_ptr<const AnimationClip> Clip(const std::string& clipName, const std::string& where) {
    if (auto it = clips_.find(clipName); it != clips_.end()) return it->second;
    std::shared_ptr<const AnimationClip> clip;
    auto inline_ = doc_.find("clips");
    if (inline_ != doc_.end() && inline_->is_object() && inline_->contains(clipName)) {
      std::vector<std::string> errs;
      clip = AnimationClip::FromJson((*inline_)[clipName], clipName, errs);
      for (auto& e : errs) errors_.push_back("clip '" + clipName + "': " + e);
    } else {
      clip = Resources::Load<AnimationClip>(clipName);
      if (!clip)
        errors_.push_back(where + ": clip '" + clipName +
                          "' is neither in \"clips\" "
                          "nor a clip resource");
    }
    clips_[clipName] = clip;
    return clip;
  }

  // Gives a path and property pair its index, adding the path and the channel when they are new,
  // so tracks of different clips that animate the same thing get the same channel. From empty
  // lists, PositionX on "Arm" gives path 0 and channel 0, PositionX on "Leg" gives path 1 and
  // channel 1, and PositionX on "Arm" in another clip gives channel 0 again.
  int Channel(const std::string& path, AnimProperty property) {
    int p = 0;
    for (; p < static_cast<int>(c_.paths.size()); ++p)
      if (c_.paths[p] == path) break;
    if (p == static_cast<int>(c_.paths.size())) c_.paths.push_back(path);
    for (size_t i = 0; i < c_.channels.size(); ++i)
      if (c_.channels[i].path == p && c_.channels[i].property == property)
        return static_cast<int>(i);
    c_.channels.push_back({p, property});
    return static_cast<int>(c_.channels.size()) - 1;
  }

  void ReadLayerStates(const json& l, size_t index) {
    AnimatorLayer layer;
    layer.name = "Layer " + std::to_string(index);
    if (!l.is_object()) {
      errors_.push_back(layer.name + ": expected an object");
      c_.layers.push_back(std::move(layer));
      return;
    }
    if (l.contains("name") && l["name"].is_string()) layer.name = l["name"].get<std::string>();
    const std::string where = "layer '" + layer.name + "'";
    CheckKeys(l, {"name", "weight", "default", "states", "anyState"}, where, errors_);
    if (auto w = l.find("weight"); w != l.end() && w->is_number()) layer.weight = w->get<float>();
    auto states = l.find("states");
    if (states == l.end() || !states->is_array() || states->empty()) {
      errors_.push_back(where + ": no \"states\"");
    } else {
      for (auto& s : *states) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
          errors_.push_back(where + ": a state needs a \"name\"");
          continue;
        }
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        const std::string sw = where + ", state '" + state.name + "'";
        CheckKeys(s, {"name", "clip", "speed", "transitions"}, sw, errors_);
        // Checked before the clip is read, so a duplicate loads no clip and adds no channels.
        if (layer.FindState(state.name) >= 0) {
          errors_.push_back(sw + " is declared twice");
          continue;
        }
        if (auto sp = s.find("speed"); sp != s.end() && sp->is_number())
          state.speed = sp->get<double>();
        if (auto cl = s.find("clip"); cl != s.end() && cl->is_string()) {
          state.clip = Clip(cl->get<std::string>(), sw);
          // Entry k of trackChannels belongs to tracks[k] of the clip. A state whose clip could
          // not be had stays in the layer with an empty list, so transitions to it still resolve.
          if (state.clip)
            for (auto& t : state.clip->tracks)
              state.trackChannels.push_back(Channel(t.path, t.property));
        }
        layer.states.push_back(std::move(state));
      }
    }
    // Read after the states so that the name can be looked up. A value that is not a string is
    // reported as its JSON text, such as 3, and leaves defaultState at 0.
    if (auto d = l.find("default"); d != l.end()) {
      int s = d->is_string() ? layer.FindState(d->get<std::string>()) : -1;
      if (s < 0)
        errors_.push_back(where + ": default state '" +
                          (d->is_string() ? d->get<std::string>() : d->dump()) +
                          "' is not a state of the layer (the first state is used)");
      else
        layer.defaultState = s;
    }
    c_.layers.push_back(std::move(layer));
  }

  // Hands the layer's own vectors to ReadTransition to be filled. This relies on no state being
  // added during this pass, as growing layer.states would invalidate those references.
  void ReadLayerTransitions(const json& l, size_t index) {
    AnimatorLayer& layer = c_.layers[index];
    if (!l.is_object()) return;
    const std::string where = "layer '" + layer.name + "'";
    if (auto any = l.find("anyState"); any != l.end()) {
      if (!any->is_array())
        errors_.push_back(where + ": \"anyState\" must be an array");
      else
        for (auto& t : *any) ReadTransition(t, layer, where + ", any state", true, layer.anyState);
    }
    auto states = l.find("states");
    if (states == l.end() || !states->is_array()) return;
    for (auto& s : *states) {
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) continue;
      // Found by name rather than by document position, because skipped entries shift the indices:
      // after an unnamed state, "Idle" is element 1 in the document but state 0 in the layer.
      int si = layer.FindState(s["name"].get<std::string>());
      if (si < 0) continue;
      auto ts = s.find("transitions");
      if (ts == s.end()) continue;
      const std::string sw = where + ", state '" + layer.states[si].name + "'";
      if (!ts->is_array()) {
        errors_.push_back(sw + ": \"transitions\" must be an array");
        continue;
      }
      for (auto& t : *ts) ReadTransition(t, layer, sw, false, layer.states[si].transitions);
    }
  }

  // Appends to `out` only at the very end, so an early return for a bad target, trigger, bool or
  // exit time drops the whole transition. Dropping just the bad condition would leave a transition
  // that fires more easily than the document asks.
  void ReadTransition(const json& t, const AnimatorLayer& layer, const std::string& where,
                      bool fromAny, std::vector<AnimatorTransition>& out) {
    if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
      errors_.push_back(where + ": a transition needs \"to\"");
      return;
    }
    const std::string to = t["to"].get<std::string>();
    const std::string tw = where + ", transition to '" + to + "'";
    CheckKeys(t, {"to", "trigger", "bools", "exitTime", "canTransitionToSelf"}, tw, errors_);
    AnimatorTransition tr;
    tr.to = layer.FindState(to);
    if (tr.to < 0) {
      errors_.push_back(tw + ": no state '" + to + "' in the layer (transition dropped)");
      return;
    }
    if (auto trig = t.find("trigger"); trig != t.end()) {
      if (!trig->is_string()) {
        errors_.push_back(tw + ": \"trigger\" must be a parameter name");
        return;
      }
      tr.trigger = c_.FindParameter(trig->get<std::string>());
      if (tr.trigger < 0) {
        errors_.push_back(tw + ": no parameter '" + trig->get<std::string>() +
                          "' (transition dropped)");
        return;
      }
      if (c_.parameters[tr.trigger].type != AnimatorParameter::Type::Trigger) {
        errors_.push_back(tw + ": parameter '" + trig->get<std::string>() +
                          "' is not a trigger (transition dropped)");
        return;
      }
    }
    if (auto bools = t.find("bools"); bools != t.end()) {
      if (!bools->is_object()) {
        errors_.push_back(tw + ": \"bools\" must map parameter names to true or false");
        return;
      }
      for (auto it = bools->begin(); it != bools->end(); ++it) {
        int p = c_.FindParameter(it.key());
        // An unknown name gives -1, which must be caught before it is used as an index.
        if (p < 0 || c_.parameters[p].type != AnimatorParameter::Type::Bool ||
            !it.value().is_boolean()) {
          errors_.push_back(tw + ": '" + it.key() +
                            "' is not a bool parameter with true or false (transition dropped)");
          return;
        }
        tr.conditions.push_back({p, it.value().get<bool>()});
      }
    }
    if (auto e = t.find("exitTime"); e != t.end()) {
      if (!e->is_number() || e->get<double>() < 0) {
        errors_.push_back(tw + ": \"exitTime\" must be a number, 0 or more (transition dropped)");
        return;
      }
      tr.exitTime = e->get<double>();
    }
    tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
    // Tests whether an exit time was given, not its value: exitTime 0 counts as a condition and is
    // kept. A transition with nothing but "to" gets 1.0 when it belongs to a state and is dropped
    // when it is in "anyState".
    if (tr.trigger < 0 && tr.conditions.empty() && !tr.exitTime) {
      if (fromAny) {
        errors_.push_back(tw +
                          ": an any-state transition needs a trigger or a bool "
                          "(transition dropped)");
        return;
      }
      tr.exitTime = 1.0;  // no condition: leave at the end of the clip
    }
    out.push_back(std::move(tr));
  }

  AnimatorController& c_;
  const json& doc_;
  std::vector<std::string>& errors_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace

int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, std::string name,
                                                                 std::vector<std::string>& errors) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(name);
  // The controller is returned even when errors were added, so callers must look at `errors` to
  // learn whether the document was read in full.
  Builder(*c, j, errors).Build();
  return c;
}

std::shared_ptr<AnimatorController> ResourceTraits<AnimatorController>::Load(
    const std::string& file, const std::string& path) {
  return LoadAnimDocument<AnimatorController>(file, path, "Animator controller", path);
}

}  // namespace engine
