#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EnumTraits.h"
#include "foundation/GameSceneManager.h"
#include "minigames/game01/FirstGamePolice.h"

enum class FirstGameState { Tutorial = 0, SelectPhase = 1, Reward = 2 };

template <>
struct engine::EnumMembers<FirstGameState> {
  using E = FirstGameState;
  static constexpr std::array<std::pair<E, std::string_view>, 3> members{
      {{E::Tutorial, "Tutorial"}, {E::SelectPhase, "SelectPhase"}, {E::Reward, "Reward"}}};
};

// Game one: the whole line-up of twelve in a scrolling panel, and the officer with a picture of
// the criminal's top. Arresting the five who wear it wins badge and stamp one.
class FirstGameManager : public GameSceneManager<FirstGameState> {
 public:
  using GameState = FirstGameState;

  engine::Ref<FirstGamePolice> police;
  engine::Ref<engine::ScrollRect> scrollView;

  static constexpr float kSpringStrength = 1;
  // Where the tutorial glides the panel: its x is 3326 - 1536 x the screen's aspect, which
  // brings the start of the line-up to the left edge on any screen.
  static float TutorialPanelX(float aspect) { return 3326.0f - 1536.0f * aspect; }

  void Start() override;

  template <class V>
  void Fields(V& v) {
    v("police", police);
    v("scrollView", scrollView);
  }

 protected:
  engine::Routine StateRoutine(GameState state) override;

 private:
  engine::Routine Tutorial();
  engine::Routine SelectPhase();
  engine::Routine Reward();
};
