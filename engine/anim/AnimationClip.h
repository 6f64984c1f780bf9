#pragma once
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Resources.h"

namespace engine {

// What a track animates. Vector and colour properties are split into one channel per component
// so a track may animate only some of them ("position.y", "alpha").
enum class AnimProperty {
  PositionX,
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  Rotation,  // degrees about z
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Sprite,  // stepped: the value is an index into the track's sprite paths
  Active,  // stepped: 0 or 1
};

// Sprite and active tracks never blend between keys.
inline bool IsDiscrete(AnimProperty p) {
  return p == AnimProperty::Sprite || p == AnimProperty::Active;
}

struct AnimationKey {
  double time = 0;
  float value = 0;
};

// One channel of one object below the animator, keyed over time.
struct AnimationTrack {
  std::string path;  // relative to the animator's object; "" is the object itself
  AnimProperty property = AnimProperty::PositionX;
  bool step = false;                 // hold each key's value until the next key
  std::vector<AnimationKey> keys;    // sorted by time
  std::vector<std::string> sprites;  // sprite tracks: resource paths the key values index

  float Evaluate(double time) const;
};

// Sends `function` (with `argument` when `hasArgument`) to the animator's object.
struct AnimationEvent {
  double time = 0;
  std::string function;
  std::string argument;
  bool hasArgument = false;
};

// A clip: tracks and events over `length` seconds, looping or played once.
class AnimationClip {
 public:
  std::string name;
  double length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // sorted by time

  // Reads a clip document (see docs/animation.md). Problems go to `errors`, each saying where;
  // what can be read is kept.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string name,
                                                 std::vector<std::string>& errors);

  // Where in the clip a state that has run `time` seconds is: wrapped when looping, held at
  // the end otherwise.
  double SampleTime(double time) const;
};

// Clip documents are JSON files under resources/.
template <>
struct ResourceTraits<AnimationClip> {
  static constexpr std::array<const char*, 1> extensions{".json"};
  static std::shared_ptr<AnimationClip> Load(const std::string& file, const std::string& path);
};

}  // namespace engine
