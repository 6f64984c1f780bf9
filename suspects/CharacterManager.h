#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/Object.h"
#include "foundation/Singleton.h"
#include "suspects/PackageData.h"
#include "suspects/PackageDataPreset.h"
#include "suspects/PackageData_Criminal.h"
#include "suspects/Suspect.h"
#include "suspects/SuspectData.h"

// Generates and holds the play-through's line-up and criminal, answers the clue queries and
// seats records on a scene's suspect figures. The line-up is class-wide so that it survives
// scene changes until the main menu draws a new one.
class CharacterManager : public Singleton<CharacterManager> {
 public:
  using Records = std::vector<std::shared_ptr<PackageData>>;

  engine::Ref<SuspectData> suspectData;
  engine::Ref<PackageDataPreset> suspectPreset;

  inline static PackageData_Criminal criminalData{};
  inline static Records packageDatas;
  inline static bool isCreated = false;

  static constexpr int suspectTotal = 12;
  static constexpr int secondGameSuspectTotal = 5;
  static constexpr int thirdGameSuspectTotal = 3;
  static constexpr int fourthGameSuspectTotal = 2;
  static constexpr int fifthGameSuspectTotal = 1;

  template <class V>
  void Fields(V& v) {
    v("suspectData", suspectData);
    v("suspectPreset", suspectPreset);
  }

  void Awake() override;
  // Finds the catalogue and the preset holder when the scene gave none, then makes sure a
  // line-up exists.
  void OnEnable() override;

  // With the presets of the holder (none when there is no holder).
  void CreateCharacter(bool isForce);
  // The generation itself; throws LineupError and leaves isCreated false on failure.
  static void CreateCharacter(bool isForce, const Records& presets);

  static void CreateCriminalData();
  static void AddPresetData(const Records& presets);
  static void AddRandomData();

  // Each reads the current line-up, in list order.
  static Records GetCriminalTop();
  static Records GetCriminalLeg();
  static Records GetCriminalAccessory();
  static Records GetCriminalFingerPrint();
  static Records GetCriminal();
  static Records GetFirstGameCriminals();
  static Records GetSecondGameCriminals();
  static Records GetThirdGameCriminals();
  static Records GetFourthGameCriminals();

  static bool CheckAllCharacterEmptyAccessory();

  // Hands the figures of a stage (12, 5, 3, 2 or 1 of them) their records and flags the ones
  // to pick. Does nothing until a line-up exists.
  static void ActiveSuspsects(std::span<Suspect* const> suspects, bool isShuffle);
  // Figures that are gone count as missing and are skipped.
  static void ActiveSuspsects(std::span<const engine::Ref<Suspect>> suspects, bool isShuffle);

 private:
  // The records of `first` that are also (the same objects) in `second`, each once.
  static Records Intersect(const Records& first, const Records& second);
  static void CheckStageSizes();
};
