/*
 * Writes blended animation values into objects' properties and restores the earlier values when
 * animation stops. Bind turns the controller's paths into targets and makes one state per channel,
 * sharing the controller's indices. A frame then runs BeginPose, Blend from the lowest layer up,
 * and EndPose, which does the writing. The controller is held by plain pointer, so it must outlive
 * the binding until Release or Forget.
 */
#include "engine/anim/AnimationBinding.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

Color* ColorOf(GameObject& g) {
  if (auto* sr = g.GetComponent<SpriteRenderer>()) return &sr->color;
  if (auto* gr = g.GetComponent<Graphic>()) return &gr->color;
  return nullptr;
}

// The default stands for ColorA; callers pass colour properties only.
float& ChannelOf(Color& c, AnimProperty p) {
  switch (p) {
    case AnimProperty::ColorR:
      return c.r;
    case AnimProperty::ColorG:
      return c.g;
    case AnimProperty::ColorB:
      return c.b;
    default:
      return c.a;
  }
}

Asset<Sprite>* SpriteSlotOf(GameObject& g) {
  if (auto* sr = g.GetComponent<SpriteRenderer>()) return &sr->sprite;
  if (auto* img = g.GetComponent<Image>()) return &img->sprite;
  return nullptr;
}

}  // namespace

std::vector<std::string> AnimationBinding::Bind(GameObject& root,
                                                const AnimatorController& controller) {
  // Restoring the old binding needs its controller and targets, so it comes before either is
  // replaced.
  Release();
  controller_ = &controller;
  std::vector<std::string> missing;
  for (auto& path : controller.paths) {
    GameObject* target = nullptr;
    if (path.empty() || path == ".")
      target = &root;
    else if (Transform* t = root.transform().Find(path))
      target = t->gameObject();
    if (!target) missing.push_back(path);
    // A missing path still adds an empty entry, keeping targets_ aligned with the path indices the
    // channels use.
    targets_.emplace_back(target);
  }
  channels_.assign(controller.channels.size(), ChannelState{});
  return missing;
}

void AnimationBinding::Release() {
  for (size_t i = 0; i < channels_.size(); ++i) {
    ChannelState& c = channels_[i];
    // A channel captured by Blend but not yet through EndPose has written nothing, so there is
    // nothing to restore.
    if (!c.held) continue;
    if (controller_->channels[i].property == AnimProperty::Sprite)
      WriteSprite(static_cast<int>(i), c, true);
    else
      Write(static_cast<int>(i), c.rest);
  }
  channels_.clear();
  targets_.clear();
  controller_ = nullptr;
}

void AnimationBinding::Forget() {
  channels_.clear();
  targets_.clear();
  controller_ = nullptr;
}

GameObject* AnimationBinding::Target(int channel) const {
  // Null for a path Bind could not find, which is why callers check the result.
  return targets_[controller_->channels[channel].path].get();
}

void AnimationBinding::BeginPose() {
  for (auto& c : channels_) c.now = false;
}

void AnimationBinding::Blend(int channel, const AnimationTrack& track, float value, float weight) {
  ChannelState& c = channels_[channel];
  // The first layer of a pose starts from the rest value, not from last frame's result, so partial
  // weights do not pile up over time.
  if (!c.now) {
    c.now = true;
    // Captured only when not held; otherwise the animation's own output would be taken for the
    // rest value.
    if (!c.held) Capture(channel, c);
    c.value = c.rest;
    c.spriteTrack = nullptr;
  }
  if (IsDiscrete(track.property)) {
    // On or off values cannot be mixed, so a layer under half weight is ignored. The channel still
    // counts as animated and shows what lower layers gave, or the rest value.
    if (weight < 0.5f) return;
    c.value = value;
    if (track.property == AnimProperty::Sprite) {
      c.spriteTrack = &track;
      // A sprite track's value is an index into its sprite list, carried as a float.
      c.spriteIndex = static_cast<int>(std::lround(value));
    }
  } else {
    // From rest 0, a layer of 10 at weight 0.5 gives 5, and a next layer of 20 at 0.5 gives 12.5.
    c.value += (value - c.value) * weight;
  }
}

void AnimationBinding::EndPose() {
  for (size_t i = 0; i < channels_.size(); ++i) {
    ChannelState& c = channels_[i];
    const int ch = static_cast<int>(i);
    if (controller_->channels[i].property == AnimProperty::Sprite) {
      if (c.now || c.held) WriteSprite(ch, c, !c.now);
    } else if (c.now) {
      Write(ch, c.value);
    } else if (c.held) {
      // Animated last pose but not in this one: the rest value is written once, then held turns
      // false and the property is left alone.
      Write(ch, c.rest);
    }
    c.held = c.now;
  }
}

void AnimationBinding::Capture(int channel, ChannelState& c) const {
  GameObject* g = Target(channel);
  // Stays 0 when the object or the needed component is absent; Write skips the same cases.
  c.rest = 0;
  if (!g) return;
  const Transform& t = g->transform();
  const AnimProperty p = controller_->channels[channel].property;
  switch (p) {
    case AnimProperty::PositionX:
      c.rest = t.localPosition().x;
      break;
    case AnimProperty::PositionY:
      c.rest = t.localPosition().y;
      break;
    case AnimProperty::PositionZ:
      c.rest = t.localPosition().z;
      break;
    case AnimProperty::ScaleX:
      c.rest = t.localScale().x;
      break;
    case AnimProperty::ScaleY:
      c.rest = t.localScale().y;
      break;
    case AnimProperty::ScaleZ:
      c.rest = t.localScale().z;
      break;
    case AnimProperty::Rotation:
      c.rest = t.localRotation();
      break;
    case AnimProperty::Active:
      c.rest = g->activeSelf() ? 1.f : 0.f;
      break;
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA:
      if (Color* col = ColorOf(*g)) c.rest = ChannelOf(*col, p);
      break;
    case AnimProperty::Sprite:
      if (Asset<Sprite>* slot = SpriteSlotOf(*g)) c.restSprite = *slot;
      // Forgets the last written sprite, because the slot may have changed while the channel was
      // not held.
      c.writtenTrack = nullptr;
      c.writtenIndex = -1;
      break;
  }
}

void AnimationBinding::Write(int channel, float value) {
  GameObject* g = Target(channel);
  if (!g) return;
  Transform& t = g->transform();
  const AnimProperty p = controller_->channels[channel].property;
  switch (p) {
    case AnimProperty::PositionX:
    case AnimProperty::PositionY:
    case AnimProperty::PositionZ: {
      // Reads the whole vector first so that the other two axes, perhaps set by other channels in
      // this pose, are kept.
      Vec3 v = t.localPosition();
      (p == AnimProperty::PositionX ? v.x : p == AnimProperty::PositionY ? v.y : v.z) = value;
      t.SetLocalPosition(v);
      break;
    }
    case AnimProperty::ScaleX:
    case AnimProperty::ScaleY:
    case AnimProperty::ScaleZ: {
      Vec3 v = t.localScale();
      (p == AnimProperty::ScaleX ? v.x : p == AnimProperty::ScaleY ? v.y : v.z) = value;
      t.SetLocalScale(v);
      break;
    }
    case AnimProperty::Rotation:
      t.SetLocalRotation(value);
      break;
    case AnimProperty::Active:
      // SetActive is called only on a real change. Exactly 0.5 counts as inactive.
      if (g->activeSelf() != (value > 0.5f)) g->SetActive(value > 0.5f);
      break;
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA:
      if (Color* col = ColorOf(*g)) ChannelOf(*col, p) = value;
      break;
    case AnimProperty::Sprite:
      break;  // WriteSprite
  }
}

void AnimationBinding::WriteSprite(int channel, ChannelState& c, bool rest) {
  GameObject* g = Target(channel);
  Asset<Sprite>* slot = g ? SpriteSlotOf(*g) : nullptr;
  if (!slot) return;
  // No sprite track while animated means no layer reached half weight, so the rest sprite shows.
  // Clearing the written pair makes the next track sprite be assigned again.
  if (rest || !c.spriteTrack) {
    *slot = c.restSprite;
    c.writtenTrack = nullptr;
    c.writtenIndex = -1;
    return;
  }
  // Track and index are compared together, since the same index in another track can name a
  // different sprite.
  if (c.writtenTrack == c.spriteTrack && c.writtenIndex == c.spriteIndex) return;
  const auto& names = c.spriteTrack->sprites;
  // An index outside the list, such as -1, clears the slot.
  if (c.spriteIndex >= 0 && c.spriteIndex < static_cast<int>(names.size()))
    *slot = Asset<Sprite>(names[c.spriteIndex]);
  else
    *slot = Asset<Sprite>();  // a key of null: no sprite
  c.writtenTrack = c.spriteTrack;
  c.writtenIndex = c.spriteIndex;
}

}  // namespace engine
