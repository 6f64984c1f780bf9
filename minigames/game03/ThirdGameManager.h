#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/EnumTraits.h"
#include "foundation/GameSceneManager.h"
#include "minigames/game03/ThirdGamePolice.h"

enum class ThirdGameState {
  IntroPhase = 0,
  ShowPolice = 1,
  TakeAPicture = 2,
  ShowPicture = 3,
  SelectPhase = 4,
  Reward = 5
};

template <>
struct engine::EnumMembers<ThirdGameState> {
  using E = ThirdGameState;
  static constexpr std::array<std::pair<E, std::string_view>, 6> members{
      {{E::IntroPhase, "IntroPhase"},
       {E::ShowPolice, "ShowPolice"},
       {E::TakeAPicture, "TakeAPicture"},
       {E::ShowPicture, "ShowPicture"},
       {E::SelectPhase, "SelectPhase"},
       {E::Reward, "Reward"}}};
};

// Game three: the three suspects of the criminal's top and height stand in a line; the officer
// photographs them and leaves a photograph of only the criminal's accessory. Arresting the two
// who wear it wins badge and stamp three.
class ThirdGameManager : public GameSceneManager<ThirdGameState> {
 public:
  using GameState = ThirdGameState;

  engine::Ref<engine::GameObject> policeObject;
  engine::Ref<ThirdGamePolice> police;  // looked up on policeObject

  void Start() override;

  template <class V>
  void Fields(V& v) {
    v("policeObject", policeObject);
  }

 protected:
  engine::Routine StateRoutine(GameState state) override;

 private:
  engine::Routine IntroPhase();
  engine::Routine ShowPolice();
  engine::Routine TakeAPicture();
  engine::Routine ShowPicture();
  engine::Routine SelectPhase();
  engine::Routine Reward();
};
