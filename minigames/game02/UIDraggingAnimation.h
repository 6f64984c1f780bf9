#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"

// Brings a dragged thing to life: its animation (and sound, if it has one) runs only while it is
// being dragged.
class UIDraggingAnimation : public engine::Component,
                            public engine::IBeginDragHandler,
                            public engine::IEndDragHandler {
 public:
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  bool isAnimating() const;

  template <class V>
  void Fields(V& v) {
    v("audioSource", audioSource);
  }

 private:
  engine::Ref<engine::Animator> animator;
};
