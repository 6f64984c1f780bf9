#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/game04/IFingerPrintMonitorAnimListener.h"

// The scanner monitor: shows the print found under the glass, scans it against the suspects'
// prints, and lights up a ring or a cross for every arrest tried.
class FingerPrintMonitor : public engine::Component, public IFingerPrintMonitorAnimListener {
 public:
  engine::Asset<engine::AudioClip> audioClip;  // the scan
  engine::Ref<engine::SpriteRenderer> fingerPrintSlot;
  std::vector<engine::Asset<engine::Sprite>> fingerPrintSprites;  // by fingerprint number - 1

  ~FingerPrintMonitor() override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnAnimation_O() override;
  void OnAnimation_X() override;
  void OnAnimation_Scan() override;

  template <class V>
  void Fields(V& v) {
    v("audioClip", audioClip);
    v("fingerPrintSlot", fingerPrintSlot);
    v("fingerPrintSprites", fingerPrintSprites);
  }

 private:
  void OnArrested(bool isCriminal);
  void Trigger(const char* name);

  engine::Ref<engine::Animator> animator;
};
