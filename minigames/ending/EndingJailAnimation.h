#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"

// The jail door closing on the criminal. Its clip's last event calls OnAnimation_End, which
// tells whoever listens that the jail is shut.
class EndingJailAnimation : public engine::Component {
 public:
  using AnimationHandler = engine::Event<std::string>;
  static inline AnimationHandler OnAnimationHandler;

  engine::Asset<engine::AudioClip> audioClip;

  void Start() override;
  void OnAnimation_End();

  template <class V>
  void Fields(V& v) {
    v("audioClip", audioClip);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnAnimation_End", &EndingJailAnimation::OnAnimation_End);
  }
};
