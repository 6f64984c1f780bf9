/*
 * Turns clip documents into AnimationClip objects and samples them over time. FromJson hands each
 * array element to ReadTrack or ReadEvent, which append to the clip; then it sorts the events and
 * settles the length, so the length can depend on what was read. A track naming a vector or colour
 * property becomes several single-channel tracks, so everything after loading deals in plain float
 * keys. Problems are added to a shared error list and reading goes on with the next key, track or
 * event. For playback, SampleTime maps running time into the clip and Evaluate reads a track at
 * the result.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/DocumentLoader.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/anim/AnimDocument.h"

namespace engine {

namespace {

using nlohmann::json;

struct PropertyName {
  const char* name;
  // The order matters: entry i receives component i of a key value, so "color" lists r, g, b, a
  // just as KeyComponents fills them.
  std::vector<AnimProperty> channels;
};

// Track property names as documents write them, each with the channels it animates.
const std::vector<PropertyName>& PropertyNames() {
  using P = AnimProperty;
  static const std::vector<PropertyName> names{
      {"position", {P::PositionX, P::PositionY, P::PositionZ}},
      {"position.x", {P::PositionX}},
      {"position.y", {P::PositionY}},
      {"position.z", {P::PositionZ}},
      {"scale", {P::ScaleX, P::ScaleY, P::ScaleZ}},
      {"scale.x", {P::ScaleX}},
      {"scale.y", {P::ScaleY}},
      {"scale.z", {P::ScaleZ}},
      {"rotation", {P::Rotation}},
      {"color", {P::ColorR, P::ColorG, P::ColorB, P::ColorA}},
      {"color.r", {P::ColorR}},
      {"color.g", {P::ColorG}},
      {"color.b", {P::ColorB}},
      {"color.a", {P::ColorA}},
      {"alpha", {P::ColorA}},
      {"sprite", {P::Sprite}},
      {"active", {P::Active}},
  };
  return names;
}

// The components of one key value, as many as the property has channels. A vector key may be
// shorter than the property ("position": [x, y] leaves z alone); a number given for "scale"
// scales x and y alike.
bool KeyComponents(const json& v, const std::string& property, size_t channels,
                   std::vector<std::optional<float>>& out, std::string& error) {
  // A component left empty means the key says nothing about that channel, which differs from 0:
  // ReadTrack then adds no key for it.
  out.assign(channels, std::nullopt);
  if (property == "color") {
    Color c;
    if (!ReadColor(v, c)) {
      error = "expected a colour [r, g, b, a] or \"#RRGGBB[AA]\"";
      return false;
    }
    out = {c.r, c.g, c.b, c.a};
    return true;
  }
  // Checked before the general one-channel case because booleans are accepted here as well. Any
  // number other than 0 counts as true, so 0.5 is stored as 1.
  if (property == "active") {
    if (v.is_boolean())
      out[0] = v.get<bool>() ? 1.f : 0.f;
    else if (v.is_number())
      out[0] = v.get<double>() != 0 ? 1.f : 0.f;
    else {
      error = "expected true or false";
      return false;
    }
    return true;
  }
  if (channels == 1) {
    if (!v.is_number()) {
      error = "expected a number";
      return false;
    }
    out[0] = v.get<float>();
    return true;
  }
  if (property == "scale" && v.is_number()) {
    // A uniform scale fills only the first two components; the third stays empty, so the z channel
    // gets no key and its value is left alone.
    out[0] = out[1] = v.get<float>();
    return true;
  }
  // For "position", [1, 2] is accepted and sets x and y, while an empty array or one of four
  // numbers is refused.
  if (!v.is_array() || v.empty() || v.size() > channels) {
    error = "expected an array of up to " + std::to_string(channels) + " numbers";
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    // One bad element rejects the key as a whole. Components already written to out don't matter,
    // since the caller drops them when this returns false.
    if (!v[i].is_number()) {
      error = "expected numbers";
      return false;
    }
    out[i] = v[i].get<float>();
  }
  return true;
}

// Reads one document track in two stages: keys are spread over one AnimationTrack per channel,
// then the channels that received keys are sorted and moved into the clip. A bad key is reported
// by its position in the document and skipped, while a bad property or a missing key list drops
// the whole track.
void ReadTrack(const json& t, size_t index, AnimationClip& clip, std::vector<std::string>& errors) {
  const std::string where = "track " + std::to_string(index);
  if (!t.is_object()) {
    errors.push_back(where + ": expected an object");
    return;
  }
  const std::string path = t.value("path", std::string());
  const std::string property = t.value("property", std::string());
  const auto& names = PropertyNames();
  auto it = std::find_if(names.begin(), names.end(),
                         [&](const PropertyName& n) { return property == n.name; });
  if (it == names.end()) {
    errors.push_back(where + ": unknown property '" + property + "'");
    return;
  }
  const std::string interpolation = t.value("interpolation", std::string("linear"));
  // Only reported, not fatal: line by line the track is still read, and anything other than "step"
  // blends, except on discrete channels.
  if (interpolation != "linear" && interpolation != "step")
    errors.push_back(where + ": unknown interpolation '" + interpolation + "' (linear is used)");
  auto keys = t.find("keys");
  if (keys == t.end() || !keys->is_array() || keys->empty()) {
    errors.push_back(where + " (" + property + "): no keys");
    return;
  }

  const size_t n = it->channels.size();
  std::vector<AnimationTrack> channels(n);
  for (size_t c = 0; c < n; ++c) {
    channels[c].path = path;
    channels[c].property = it->channels[c];
    // Sprite and active channels are stepped even if the document asks for linear; a blend between
    // sprite indices 0 and 2 would otherwise pick the unrelated sprite 1.
    channels[c].step = interpolation == "step" || IsDiscrete(it->channels[c]);
  }
  for (size_t k = 0; k < keys->size(); ++k) {
    const json& key = (*keys)[k];
    if (!key.is_object() || !key.contains("time") || !key["time"].is_number() ||
        !key.contains("value")) {
      errors.push_back(where + ", key " + std::to_string(k) + ": expected {\"time\", \"value\"}");
      continue;
    }
    const double time = key["time"].get<double>();
    if (it->channels[0] == AnimProperty::Sprite) {
      const json& v = key["value"];
      if (!v.is_string() && !v.is_null()) {
        errors.push_back(where + ", key " + std::to_string(k) + ": expected a sprite path");
        continue;
      }
      float idx = -1;  // null: no sprite
      if (v.is_string()) {
        auto& sprites = channels[0].sprites;
        auto found = std::find(sprites.begin(), sprites.end(), v.get<std::string>());
        // The index is taken before push_back, which may invalidate the iterator. For a new path,
        // found is the end, so the distance equals the old size, exactly the slot the path is
        // about to take: with one sprite stored, the next new one gets 1. A repeated path reuses
        // its index.
        idx = static_cast<float>(found - sprites.begin());
        if (found == sprites.end()) sprites.push_back(v.get<std::string>());
      }
      channels[0].keys.push_back({time, idx});
      continue;
    }
    std::vector<std::optional<float>> parts;
    std::string error;
    if (!KeyComponents(key["value"], property, n, parts, error)) {
      errors.push_back(where + " (" + property + "), key " + std::to_string(k) + ": " + error);
      continue;
    }
    for (size_t c = 0; c < n; ++c)
      if (parts[c]) channels[c].keys.push_back({time, *parts[c]});
  }
  for (auto& ch : channels) {
    // Channels without keys are left out, so each track in a clip built here has at least one key.
    // FromJson relies on this when it calls keys.back().
    if (ch.keys.empty()) continue;
    // Evaluate searches by time and needs sorted keys. The stable sort keeps keys of equal time in
    // document order, which lets two keys at one time make a jump from the first value to the
    // second.
    std::stable_sort(ch.keys.begin(), ch.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    clip.tracks.push_back(std::move(ch));
  }
}

void ReadEvent(const json& e, size_t index, AnimationClip& clip, std::vector<std::string>& errors) {
  const std::string where = "event " + std::to_string(index);
  if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
      !e["function"].is_string() || e["function"].get<std::string>().empty()) {
    errors.push_back(where + ": expected {\"time\", \"function\"[, \"argument\"]}");
    return;
  }
  AnimationEvent ev;
  ev.time = e["time"].get<double>();
  ev.function = e["function"].get<std::string>();
  // A null argument counts as absent. hasArgument keeps an empty string apart from no argument at
  // all, and a wrong type drops the whole event.
  if (auto a = e.find("argument"); a != e.end() && !a->is_null()) {
    if (!a->is_string()) {
      errors.push_back(where + ": the argument must be a string");
      return;
    }
    ev.argument = a->get<std::string>();
    ev.hasArgument = true;
  }
  clip.events.push_back(std::move(ev));
}

}  // namespace

float AnimationTrack::Evaluate(double time) const {
  if (keys.empty()) return 0;
  // Outside the keyed range the nearest end value holds. These two returns also ensure that the
  // search below finds a key after time and one before or at it, so hi - 1 is valid.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                             [](double t, const AnimationKey& k) { return t < k.time; });
  auto lo = hi - 1;
  if (step) return lo->value;
  const double span = hi->time - lo->time;
  if (span <= 0) return hi->value;
  // With keys 0 at 1 s and 10 at 3 s, time 1.5 gives f = 0.5 / 2 = 0.25 and a value of 2.5.
  const double f = (time - lo->time) / span;
  return static_cast<float>(lo->value + (hi->value - lo->value) * f);
}

double AnimationClip::SampleTime(double time) const {
  if (length <= 0) return 0;
  if (!loop) return std::clamp(time, 0.0, length);
  // fmod keeps the sign of its first argument, so a negative time needs one length added: with
  // length 1, -0.25 becomes 0.75. A time of exactly one length wraps to 0.
  double t = std::fmod(time, length);
  return t < 0 ? t + length : t;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, std::string name,
                                                       std::vector<std::string>& errors) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  // Even then the caller gets an empty clip of length 0 rather than null; the error list tells the
  // difference.
  if (!j.is_object()) {
    errors.push_back("a clip must be an object");
    return clip;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "length" && it.key() != "loop" && it.key() != "tracks" && it.key() != "events")
      errors.push_back("unknown clip field '" + it.key() + "'");
  clip->loop = j.value("loop", false);
  if (auto t = j.find("tracks"); t != j.end()) {
    if (!t->is_array())
      errors.push_back("\"tracks\" must be an array");
    else
      for (size_t i = 0; i < t->size(); ++i) ReadTrack((*t)[i], i, *clip, errors);
  }
  if (auto e = j.find("events"); e != j.end()) {
    if (!e->is_array())
      errors.push_back("\"events\" must be an array");
    else
      for (size_t i = 0; i < e->size(); ++i) ReadEvent((*e)[i], i, *clip, errors);
  }
  std::stable_sort(
      clip->events.begin(), clip->events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

  // Without a length the clip lasts until its last key or event.
  double last = 0;
  // Keys are sorted, so the last one has the track's greatest time. With a last key at 1.5 s and
  // an event at 2 s, the derived length is 2.
  for (auto& t : clip->tracks) last = std::max(last, t.keys.back().time);
  for (auto& e : clip->events) last = std::max(last, e.time);
  if (auto l = j.find("length"); l != j.end()) {
    if (!l->is_number() || l->get<double>() < 0) {
      errors.push_back("\"length\" must be a number of seconds, 0 or more");
      clip->length = last;
    } else {
      // A given length wins over the derived one and may be shorter than the last key; SampleTime
      // then never reaches the keys beyond it.
      clip->length = l->get<double>();
    }
  } else {
    clip->length = last;
  }
  for (auto& e : clip->events)
    if (e.time < 0 || e.time > clip->length + 1e-9)
      errors.push_back("event '" + e.function + "' at " + std::to_string(e.time) +
                       " s lies outside the clip and never fires");
  return clip;
}

std::shared_ptr<AnimationClip> ResourceTraits<AnimationClip>::Load(const std::string& file,
                                                                   const std::string& path) {
  // The clip is named after the last part of its path, extension included: "anim/walk.json" gives
  // "walk.json". Without a slash, npos + 1 wraps to 0 and the whole path is used.
  return LoadAnimDocument<AnimationClip>(file, path, "Animation clip",
                                         path.substr(path.find_last_of('/') + 1));
}

}  // namespace engine
