#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"

// The bump of the catch: when its animation ends, the "caught" stamp comes down with a cheer.
class FifthGameCrashAnimation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> stampObject;
  std::vector<engine::Asset<engine::AudioClip>> rightAudioClip;  // one of three, at random

  void OnAnimation_End();

  template <class V>
  void Fields(V& v) {
    v("stampObject", stampObject);
    v("rightAudioClip", rightAudioClip);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnAnimation_End", &FifthGameCrashAnimation::OnAnimation_End);
  }
};
