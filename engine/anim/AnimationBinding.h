#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;

// The objects and properties one animator drives, and the pose being built each frame.
// A property is owned by the animator only while some weighted layer animates it: the value it
// had when that began is kept and put back when it ends, so the game may set it in between.
// Colour and sprite go to the object's sprite renderer, or else to its UI image.
class AnimationBinding {
 public:
  // Finds the objects the controller's clips name below `root`. Returns the paths that name
  // nothing, so the caller can report them.
  std::vector<std::string> Bind(GameObject& root, const AnimatorController& controller);
  // Puts back every property still held, and forgets the objects.
  void Release();
  // Forgets the objects without touching them (they are being destroyed).
  void Forget();

  void BeginPose();
  // Lays `value` of `track` over what lower layers gave the channel, by `weight`.
  void Blend(int channel, const AnimationTrack& track, float value, float weight);
  void EndPose();

 private:
  struct ChannelState {
    float rest = 0;
    float value = 0;
    Asset<Sprite> restSprite;
    // The sprite of the pose: an entry of a track's sprite list, or the rest sprite.
    const AnimationTrack* spriteTrack = nullptr;
    int spriteIndex = -1;
    // What was last written, so an unchanged sprite is not looked up again every frame.
    const AnimationTrack* writtenTrack = nullptr;
    int writtenIndex = -1;
    bool held = false;  // animated in the last pose
    bool now = false;   // animated in the pose being built
  };

  void Capture(int channel, ChannelState& c) const;
  void Write(int channel, float value);
  void WriteSprite(int channel, ChannelState& c, bool rest);
  GameObject* Target(int channel) const;

  const AnimatorController* controller_ = nullptr;
  std::vector<Ref<GameObject>> targets_;  // by path index
  std::vector<ChannelState> channels_;
};

}  // namespace engine
