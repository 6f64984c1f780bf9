#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/game04/IFingerPrintAnimListener.h"
#include "suspects/Suspect.h"

// The finger card under a suspect on the scan panel: the suspect's finger in its skin colour
// and the print it leaves, both from the suspect's record.
class FingerPrint : public engine::Component, public IFingerPrintAnimListener {
 public:
  engine::Ref<Suspect> suspect;
  engine::Ref<engine::SpriteRenderer> fingerSlot;
  std::vector<engine::Asset<engine::Sprite>> fingerSprties;  // by skin number - 1
  engine::Ref<engine::SpriteRenderer> fingerPrintSlot;
  std::vector<engine::Asset<engine::Sprite>> fingerPrintSprties;  // by fingerprint number - 1

  void Awake() override;
  void OnAnimation_Finger() override;

  template <class V>
  void Fields(V& v) {
    v("suspect", suspect);
    v("fingerSlot", fingerSlot);
    v("fingerSprties", fingerSprties);
    v("fingerPrintSlot", fingerPrintSlot);
    v("fingerPrintSprties", fingerPrintSprties);
  }

  // The picture at catalogue number `number` (from 1), into `slot`; false when there is none.
  static bool ShowNumbered(engine::SpriteRenderer* slot,
                           const std::vector<engine::Asset<engine::Sprite>>& pictures, int number,
                           const char* what);

 private:
  engine::Ref<engine::Animator> animator;
};
