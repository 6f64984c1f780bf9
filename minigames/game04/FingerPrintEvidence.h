#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/PointerEvents.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/ITriggerHandler2D.h"

// The fingerprint spot on the search panel: reached by the first tap, or by the magnifier
// dragged onto it. Either way it is reached once per visit.
class FingerPrintEvidence : public engine::Component,
                            public engine::IPointerClickHandler,
                            public engine::ITriggerHandler2D {
 public:
  static constexpr const char* kMagnifierName = "game04_mag_anim";

  engine::Asset<engine::AudioClip> clickAudioClip;

  static inline engine::Event<> OnEventHandler;
  // The spot has not been reached yet (set again by every spot when it starts).
  static inline bool isFirstClick = true;

  void Start() override;
  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
  void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

  template <class V>
  void Fields(V& v) {
    v("clickAudioClip", clickAudioClip);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &FingerPrintEvidence::OnClick);
  }

 private:
  // True the first time only.
  static bool Reach();
};
