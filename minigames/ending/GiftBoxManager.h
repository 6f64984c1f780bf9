#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// The ending's gift box: the first touch of a visit opens it on one new trophy; every touch
// makes sure the way on is shown.
class GiftBoxManager : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Asset<engine::AudioClip> audioClip;
  engine::Ref<engine::GameObject> buttonObject;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::vector<engine::Asset<engine::Sprite>> sprites;  // entry n - 1 shows trophy n

  static inline bool isGetGiftBox = false;

  void Awake() override;
  void Start() override;

  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }
  void OnShowButton();
  void OnDismissButton();

  template <class V>
  void Fields(V& v) {
    v("audioClip", audioClip);
    v("buttonObject", buttonObject);
    v("spriteRenderer", spriteRenderer);
    v("sprites", sprites);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &GiftBoxManager::OnClick);
  }

 private:
  engine::Ref<engine::Animator> animator;
};
