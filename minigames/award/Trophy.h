#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"

// One place on the award board. Its object's name is its store key ("Trophy_2_5"): lit when
// owned, locked otherwise; the trophy won last also shines.
class Trophy : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::GameObject> offObject;
  engine::Asset<engine::AudioClip> offAudioClip;
  engine::Ref<engine::GameObject> onObject;
  std::vector<engine::Asset<engine::AudioClip>> onAudioClips;  // three
  engine::Ref<engine::GameObject> shineObject;

  void Awake() override;
  void Start() override;

  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }

  bool IsLit() const;

  template <class V>
  void Fields(V& v) {
    v("offObject", offObject);
    v("offAudioClip", offAudioClip);
    v("onObject", onObject);
    v("onAudioClips", onAudioClips);
    v("shineObject", shineObject);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &Trophy::OnClick);
  }

 private:
  engine::Ref<engine::Animator> animator;
};
