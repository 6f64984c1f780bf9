#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/EnumTraits.h"
#include "foundation/GameSceneManager.h"

enum class SecondGameState {
  DragAndDrop = 0,
  ShowPolice = 1,
  ShowLine = 2,
  SelectPhase = 3,
  Reward = 4
};

template <>
struct engine::EnumMembers<SecondGameState> {
  using E = SecondGameState;
  static constexpr std::array<std::pair<E, std::string_view>, 5> members{
      {{E::DragAndDrop, "DragAndDrop"},
       {E::ShowPolice, "ShowPolice"},
       {E::ShowLine, "ShowLine"},
       {E::SelectPhase, "SelectPhase"},
       {E::Reward, "Reward"}}};
};

// Game two: the five suspects in the criminal's top come as mug shots. Once the child has hung
// all five on the height wall, the officer comes, a line slides to the criminal's height, and
// arresting the three that tall wins badge and stamp two.
class SecondGameManager : public GameSceneManager<SecondGameState> {
 public:
  using GameState = SecondGameState;

  static constexpr int kMugShots = 5;
  static constexpr float kHintDelay = 3;  // seconds without a placement before the hint shows

  engine::Ref<engine::GameObject> tutorialObject;
  engine::Ref<engine::GameObject> policeObject;
  engine::Ref<engine::GameObject> lineObject;
  std::int32_t mugShotDragDropItemCounter = 0;
  bool isTutorialShown = false;

  void Start() override;
  void OnDisable() override;

  // One mug shot hangs on the wall.
  void OnDragDropItem();

  bool lineAnimationEnded() const { return lineEnded_; }

  template <class V>
  void Fields(V& v) {
    v("tutorialObject", tutorialObject);
    v("policeObject", policeObject);
    v("lineObject", lineObject);
  }

 protected:
  engine::Routine StateRoutine(GameState state) override;

 private:
  engine::Routine DragAndDrop();
  engine::Routine ShowPolice();
  engine::Routine ShowLine();
  engine::Routine SelectPhase();
  engine::Routine Reward();
  void ShowTutorial();
  void HideTutorial();

  bool lineEnded_ = false;
};
