#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

// The grown-ups' sound switch on the main menu: every sound of the game on or off, kept in the
// settings store so the next start is as quiet as this one was left.
class MenuSoundToggle : public engine::Component {
 public:
  // Its looks while sound is on and off: "<path>_normal" and "<path>_pressed".
  std::string onSpritePath;
  std::string offSpritePath;

  template <class V>
  void Fields(V& v) {
    v("onSprite", onSpritePath);
    v("offSprite", offSpritePath);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &MenuSoundToggle::OnClick);
  }

  void Awake() override;
  void OnClick();

  // The parent's choice, as the sound manager keeps it.
  static bool IsMuted();
  static void SetMuted(bool muted);

 private:
  void ShowLook();
};
