/*
 * Ties one sound to one trigger. The pointer callbacks and the enable and disable callbacks each
 * hand their own trigger to On, which plays only if it equals the configured one. Every route,
 * from a callback, a message or a direct call, ends in the static Play that takes a path.
 */
#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/PointerEvents.h"
#include "engine/Reflect.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// No callback passes Custom, so a component set to it sounds only when Play is called from
// outside.
enum class SoundTrigger {
  OnClick,
  OnPress,
  OnRelease,
  OnMouseOver,
  OnMouseOut,
  OnEnable,
  OnDisable,
  Custom
};

// Plays a sound when its object is clicked, pressed, released, hovered, or shown, or when
// code calls Play(). The sound goes through the audio hook (silent while there is none).
class PlaySound : public Component,
                  public IPointerClickHandler,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerEnterHandler,
                  public IPointerExitHandler {
 public:
  // Only the clip's path is used for playing.
  Asset<AudioClip> audioClip;
  SoundTrigger trigger = SoundTrigger::OnClick;
  float volume = 1;
  float pitch = 1;

  void Play() const;
  // Gives Messages a single non-const name to bind, since Play itself is overloaded.
  void PlayMessage() { Play(); }
  // The UI's play-sound function: a clip by resource path, once.
  static void Play(const std::string& clipPath, float volume = 1, float pitch = 1);
  static void Play(const Asset<AudioClip>& clip, float volume = 1, float pitch = 1) {
    Play(clip.path, volume, pitch);
  }

  void OnPointerClick(PointerEventData&) override { On(SoundTrigger::OnClick); }
  void OnPointerDown(PointerEventData&) override { On(SoundTrigger::OnPress); }
  void OnPointerUp(PointerEventData&) override { On(SoundTrigger::OnRelease); }
  void OnPointerEnter(PointerEventData&) override { On(SoundTrigger::OnMouseOver); }
  void OnPointerExit(PointerEventData&) override { On(SoundTrigger::OnMouseOut); }
  void OnEnable() override { On(SoundTrigger::OnEnable); }
  void OnDisable() override { On(SoundTrigger::OnDisable); }

  template <class M>
  static void Messages(M& m) {
    // The message is called "Play"; PlayMessage is just the C++ name behind it.
    m("Play", &PlaySound::PlayMessage);
  }
  template <class V>
  void Fields(V& v) {
    v("audioClip", audioClip);
    v("trigger", trigger);
    v("volume", volume);
    v("pitch", pitch);
  }

 private:
  void On(SoundTrigger t) const {
    if (t == trigger) Play();
  }
};

template <>
struct EnumMembers<SoundTrigger> {
  // The array size is fixed, so a new trigger needs both a row here and a larger count.
  static constexpr std::array<std::pair<SoundTrigger, std::string_view>, 8> members{{
      {SoundTrigger::OnClick, "OnClick"},
      {SoundTrigger::OnPress, "OnPress"},
      {SoundTrigger::OnRelease, "OnRelease"},
      {SoundTrigger::OnMouseOver, "OnMouseOver"},
      {SoundTrigger::OnMouseOut, "OnMouseOut"},
      {SoundTrigger::OnEnable, "OnEnable"},
      {SoundTrigger::OnDisable, "OnDisable"},
      {SoundTrigger::Custom, "Custom"},
  }};
};

}  // namespace engine
