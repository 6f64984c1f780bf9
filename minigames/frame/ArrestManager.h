#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/PointerEvents.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "suspects/Suspect.h"

// The arrest control on a suspect figure. During a mini-game's selection phase a click judges
// the figure: a right pick cheers and counts once, a wrong one shows a cross and may be tried
// again. Outside the phase, or on a suspect already counted, a click does nothing at all.
class ArrestManager : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::vector<engine::Asset<engine::AudioClip>> rightAudioClip;  // one of three, at random
  engine::Asset<engine::AudioClip> wrongAudioClip;
  engine::Ref<engine::GameObject> arrestObject;  // the arrested marker, hidden until caught

  static inline int arrestCount = 0;
  static inline bool isStartArrest = false;
  // Told the figure's flag on every accepted click.
  static inline engine::Event<bool> OnArrestedHandler;

  static void StartArrest();
  static void EndArrest();
  // Closes the picks and clears the count: each mini-game visit starts with neither.
  static void ResetForNewVisit();

  void Awake() override;
  void OnClick();
  void OnPointerClick(engine::PointerEventData&) override { OnClick(); }

  Suspect* suspectFigure() const { return suspect.get(); }
  bool IsFinished() const { return isFinished; }

  template <class V>
  void Fields(V& v) {
    v("rightAudioClip", rightAudioClip);
    v("wrongAudioClip", wrongAudioClip);
    v("arrestObject", arrestObject);
  }
  template <class M>
  static void Messages(M& m) {
    m("OnClick", &ArrestManager::OnClick);
  }

 private:
  engine::Ref<Suspect> suspect;
  bool isFinished = false;
};
