#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/fx/ParticleSystem.h"
#include "foundation/EnumTraits.h"
#include "foundation/GameSceneManager.h"
#include "suspects/PackageEnums.h"
#include "suspects/Suspect.h"

enum class EndingGameState { IntroPhase = 0, ShowGiftBox = 1 };

template <>
struct engine::EnumMembers<EndingGameState> {
  using E = EndingGameState;
  static constexpr std::array<std::pair<E, std::string_view>, 2> members{
      {{E::IntroPhase, "IntroPhase"}, {E::ShowGiftBox, "ShowGiftBox"}}};
};

// The ending: the criminal behind bars, sparkles once the jail is shut, and two seconds later
// the gift box. Reaching it counts one completed play-through.
class EndingGameManager : public GameSceneManager<EndingGameState> {
 public:
  using GameState = EndingGameState;

  std::vector<engine::Ref<Suspect>> suspects;  // exactly one: the criminal
  engine::Ref<engine::ParticleSystem> particle;
  engine::Ref<engine::GameObject> giftBoxContainer;
  engine::Asset<engine::AudioClip> giftBoxAudioClip;

  static constexpr const char* kCompleteCountKey = "game_complete_count";
  static constexpr float kGiftBoxDelay = 2;

  // Where the figure stands so every leg length puts the criminal's face at the window.
  static float FigureHeight(CHARACTER_LEG_TYPE leg);

  void Start() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    v("suspects", suspects);
    v("particle", particle);
    v("giftBoxContainer", giftBoxContainer);
    v("giftBoxAudioClip", giftBoxAudioClip);
  }

 protected:
  engine::Routine StateRoutine(GameState state) override;

 private:
  void OnAnimationHandler(std::string e);
  engine::Routine IntroPhase();
  engine::Routine ShowGiftBox();

  bool animationEnd = false;
};
