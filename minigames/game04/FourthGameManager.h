/*
 * Declares game four's states and the manager that steps through them. The scene supplies the
 * panels, officer, finger cards and monitor through Fields, and StateRoutine maps each state to a
 * private coroutine. Two flags carry news from the event handlers to the coroutines that wait for
 * it.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "foundation/EnumTraits.h"
#include "foundation/GameSceneManager.h"
#include "minigames/game04/FingerPrint.h"
#include "minigames/game04/FingerPrintMonitor.h"
#include "minigames/game04/FourthGamePolice.h"

// Listed in order of play. A new state needs an entry in the name table below and a case in
// StateRoutine.
enum class FourthGameState {
  IntroPhase = 0,
  SearchPhase = 1,
  BrushPhase = 2,
  ScanPhase = 3,
  SelectPhase = 4,
  Reward = 5
};

template <>
struct engine::EnumMembers<FourthGameState> {
  using E = FourthGameState;
  // The size is written out, so it has to grow together with the enum.
  static constexpr std::array<std::pair<E, std::string_view>, 6> members{
      {{E::IntroPhase, "IntroPhase"},
       {E::SearchPhase, "SearchPhase"},
       {E::BrushPhase, "BrushPhase"},
       {E::ScanPhase, "ScanPhase"},
       {E::SelectPhase, "SelectPhase"},
       {E::Reward, "Reward"}}};
};

// Game four: find the fingerprint spot with the officer's magnifier (or a tap), brush the dust
// off the print, watch the scanner compare the last two suspects' prints, arrest the match.
class FourthGameManager : public GameSceneManager<FourthGameState> {
 public:
  using GameState = FourthGameState;

  engine::Ref<engine::GameObject> searchPanelObject;
  engine::Ref<engine::GameObject> scanPanelObject;
  engine::Ref<engine::GameObject> arrowGuideObject;
  engine::Ref<engine::GameObject> brushGamePanel;
  engine::Ref<engine::GameObject> starObject;
  engine::Asset<engine::AudioClip> foundAudioClip;
  engine::Ref<FourthGamePolice> police;
  // Unset entries are skipped when the scan phase starts the cards.
  std::vector<engine::Ref<FingerPrint>> fingerPrints;
  engine::Ref<FingerPrintMonitor> fingerPrintMonitor;
  // Set by OnEventHandler when the spot is reached; cleared by SearchPhase as it moves on to the
  // brushing.
  bool isEvent = false;
  // Set by OnFoundHandler once count equals total; cleared by BrushPhase after the star has been
  // shown.
  bool isFound = false;

  ~FourthGameManager() override;
  void Start() override;
  void OnDisable() override;

  void OnEventHandler();
  void OnFoundHandler(int count, int total);

  // The two flags are left out because they are state of the running game, not scene setup.
  template <class V>
  void Fields(V& v) {
    v("searchPanelObject", searchPanelObject);
    v("scanPanelObject", scanPanelObject);
    v("arrowGuideObject", arrowGuideObject);
    v("brushGamePanel", brushGamePanel);
    v("starObject", starObject);
    v("foundAudioClip", foundAudioClip);
    v("police", police);
    v("fingerPrints", fingerPrints);
    v("fingerPrintMonitor", fingerPrintMonitor);
  }

 protected:
  engine::Routine StateRoutine(GameState state) override;

 private:
  engine::Routine IntroPhase();
  engine::Routine SearchPhase();
  engine::Routine BrushPhase();
  engine::Routine ScanPhase();
  engine::Routine SelectPhase();
  engine::Routine Reward();
};
