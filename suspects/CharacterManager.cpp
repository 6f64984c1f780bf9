/*
 * Draws a criminal as four clues (top, leg, one accessory slot, fingerprint) and builds twelve
 * records around it, aiming for 5, 3, 2 and finally 1 that still match as the clues are added one
 * by one. CreateCharacter runs the steps in a fixed order: criminal, presets, a record for the
 * criminal if no preset fits, then the random fill. The queries compute their answer from
 * criminalData and packageDatas on each call, and the fill relies on this to see the records it
 * has just added. ActiveSuspsects later picks a stage by the number of figures and seats its
 * records.
 */
#include "suspects/CharacterManager.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "foundation/RandomManager.h"
#include "suspects/LineupError.h"
#include "suspects/RefEquals.h"

namespace {

using Records = CharacterManager::Records;

// Records missing a part never match a clue.
bool MatchesTop(const PackageData& r, const PackageData_Criminal& c) {
  return r.item_unit && r.item_unit->topNumber == c.topNumber;
}
bool MatchesLeg(const PackageData& r, const PackageData_Criminal& c) {
  return r.item_unit && r.item_unit->legType == c.legType;
}
// Only the slot named by the clue is compared, so what the record wears in its other slots has no
// effect.
bool MatchesAccessory(const PackageData& r, const PackageData_Criminal& c) {
  return r.item_accessory && r.item_accessory->Get(c.accessoryParts) == c.accessoryNumber;
}
bool MatchesFingerPrint(const PackageData& r, const PackageData_Criminal& c) {
  return r.item_character && r.item_character->fingerPrintNumber == c.fingerPrintNumber;
}

// Keeps list order and reads criminalData at call time, so a result goes stale once the criminal
// or the list changes. A null record is skipped before pred can touch it.
template <class Pred>
Records Filter(Pred pred) {
  Records out;
  for (const auto& r : CharacterManager::packageDatas) {
    if (r && pred(*r, CharacterManager::criminalData)) out.push_back(r);
  }
  return out;
}

int Count(const Records& records) {
  return static_cast<int>(records.size());
}

}  // namespace

Records CharacterManager::Intersect(const Records& first, const Records& second) {
  // Identity, not value: two suspects that happen to look alike still count twice.
  Records out;
  for (const auto& r : first) {
    const bool inSecond = std::find(second.begin(), second.end(), r) != second.end();
    const bool taken = std::find(out.begin(), out.end(), r) != out.end();
    if (inSecond && !taken) out.push_back(r);
  }
  return out;
}

Records CharacterManager::GetCriminalTop() {
  return Filter(MatchesTop);
}
Records CharacterManager::GetCriminalLeg() {
  return Filter(MatchesLeg);
}
Records CharacterManager::GetCriminalAccessory() {
  return Filter(MatchesAccessory);
}
Records CharacterManager::GetCriminalFingerPrint() {
  return Filter(MatchesFingerPrint);
}

Records CharacterManager::GetCriminal() {
  return Filter([](const PackageData& r, const PackageData_Criminal& c) {
    return MatchesTop(r, c) && MatchesLeg(r, c) && MatchesAccessory(r, c) &&
           MatchesFingerPrint(r, c);
  });
}

Records CharacterManager::GetFirstGameCriminals() {
  return GetCriminalTop();
}

// Each stage narrows the one before, which keeps them nested: a record that misses the top is out
// of the later stages whatever its leg, accessory or fingerprint.
Records CharacterManager::GetSecondGameCriminals() {
  return Intersect(GetFirstGameCriminals(), GetCriminalLeg());
}

Records CharacterManager::GetThirdGameCriminals() {
  return Intersect(GetSecondGameCriminals(), GetCriminalAccessory());
}

Records CharacterManager::GetFourthGameCriminals() {
  return Intersect(GetThirdGameCriminals(), GetCriminalFingerPrint());
}

// Also true for an empty list, and a null record counts as wearing nothing.
bool CharacterManager::CheckAllCharacterEmptyAccessory() {
  return std::all_of(packageDatas.begin(), packageDatas.end(),
                     [](const auto& r) { return !r || r->IsEmptyAccessory(); });
}

PD_COMPONENT(CharacterManager);

void CharacterManager::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
}

void CharacterManager::OnEnable() {
  // The stored templates' components are used as they are; nothing is placed in the scene.
  if (!suspectData) {
    if (auto prefab = engine::Resources::Load<engine::GameObject>("Data")) {
      suspectData = prefab->GetComponent<SuspectData>();
    }
    // Generation does not read the catalogue, so a missing one is logged and the line-up is still
    // made.
    if (!suspectData) engine::Log::Error("[Error] CharacterManager: no catalogue in \"Data\"");
    // The figures dress in the frame their game starts; their parts load meanwhile.
    auto& resources = engine::Resources::Current();
    engine::Resources::Warm<engine::Sprite>(resources.ListFolder<engine::Sprite>("Suspect"));
  }
  if (!suspectPreset) {
    if (auto prefab = engine::Resources::Load<engine::GameObject>("Preset")) {
      suspectPreset = prefab->GetComponent<PackageDataPreset>();
    }
  }
  // Runs on every enable, but isCreated makes it do nothing once a line-up exists, so returning to
  // a scene keeps the same suspects.
  CreateCharacter(false);
}

void CharacterManager::CreateCharacter(bool isForce) {
  if (!suspectPreset) {
    // Tested here as well so that no warning is logged when the call would do nothing.
    if (!isForce && isCreated) return;
    engine::Log::Warning("[Debug] CharacterManager: no preset holder, line-up without presets");
    CreateCharacter(isForce, Records{});
    return;
  }
  CreateCharacter(isForce, suspectPreset->presets);
}

void CharacterManager::CreateCharacter(bool isForce, const Records& presets) {
  if (!isForce && isCreated) return;

  packageDatas.clear();
  isCreated = false;

  // The criminal comes first because the presets are matched against it. The criminal's own record
  // goes in before the random fill, which counts it in all four stages.
  CreateCriminalData();
  AddPresetData(presets);
  // A preset can match all four clues by chance; it then serves as the criminal and no extra
  // record is added.
  if (GetCriminal().empty()) {
    // Twelve presets without the criminal among them leave no seat for the criminal's record.
    if (Count(packageDatas) >= suspectTotal) throw LineupError("Criminal Create Error");
    packageDatas.push_back(PackageDataPreset::CreateCriminal(criminalData));
  }
  AddRandomData();

  isCreated = true;
}

void CharacterManager::CreateCriminalData() {
  PackageData_Criminal& c = criminalData;
  c.topNumber = engine::Random::RangeInclusive(1, 20);
  c.legType = RandomManager::RandomEnumValue<CHARACTER_LEG_TYPE>();
  c.accessoryParts = RandomManager::RandomEnumValue<ACCESSORY_PARTS>();
  c.fingerPrintNumber = engine::Random::RangeInclusive(1, 2);
  // Drawn after accessoryParts because the upper bound depends on the slot. It starts at 1, so a
  // record with 0 in that slot does not match the clue.
  c.accessoryNumber = engine::Random::RangeInclusive(1, AccessorySlotSize(c.accessoryParts));
}

void CharacterManager::AddPresetData(const Records& presets) {
  const auto count =
      std::count_if(presets.begin(), presets.end(), [](const auto& p) { return p != nullptr; });
  // Null entries take no seat: twelve presets and a null pass, thirteen presets throw.
  if (suspectTotal < count) throw LineupError("presetsCount > suspectTotal");

  for (const auto& preset : presets) {
    if (!preset) continue;
    // An authored record may lack a part; give it a default one so it can be drawn and matched.
    if (!preset->item_character) preset->item_character = std::make_shared<PackageData_Character>();
    if (!preset->item_unit) preset->item_unit = std::make_shared<PackageData_Unit>();
    if (!preset->item_accessory) preset->item_accessory = std::make_shared<PackageData_Accessory>();
    // In place: the holder's own records get this generation's leg and fingerprint.
    preset->item_unit->legType = RandomManager::RandomEnumValue<CHARACTER_LEG_TYPE>();
    preset->item_character->fingerPrintNumber = engine::Random::RangeInclusive(1, 2);
  }
  for (const auto& preset : presets) {
    if (preset) packageDatas.push_back(preset);
  }

  // One full match is allowed and becomes the criminal. Two would leave the last stage with two
  // culprits, so they throw "Preset Error #2".
  const int criminals = Count(GetCriminal());
  if (criminals >= 2) throw LineupError("Preset Error #" + std::to_string(criminals));
}

// Without presets the list starts with the criminal's record, so the four stages hold 1, 1, 1, 1.
// The first new record misses only the fingerprint (2, 2, 2, 1), the second the accessory (3, 3,
// 2, 1), the next two the leg (5, 3, 2, 1), and the remaining seven miss the top, which makes
// twelve.
void CharacterManager::AddRandomData() {
  const PackageData_Criminal& c = criminalData;
  const int places = suspectTotal - Count(packageDatas);

  for (int i = 0; i < places; ++i) {
    // Each new record joins the deepest stage that is still short and misses the next clue,
    // so the stage sizes land exactly on their targets.
    int top = c.topNumber;
    CHARACTER_LEG_TYPE leg = c.legType;
    auto accessory = std::make_shared<PackageData_Accessory>();
    int fingerPrint = c.fingerPrintNumber;

    const auto drawEverySlot = [&] {
      for (ACCESSORY_PARTS slot : kAccessorySlots) {
        accessory->Set(slot, RandomManager::Random(AccessorySlotSize(slot)));
      }
    };

    // Counted anew on each pass, since the record added last may have filled a stage. Presets can
    // overshoot a target, and as adding records never brings a size down, the build stops there.
    const int t = Count(GetFirstGameCriminals());
    if (t > secondGameSuspectTotal) throw LineupError("Top Create Error");
    // The top stage is full, so this record gets another top. Its leg, accessory and fingerprint
    // may even equal the criminal's, since the missed top keeps it out of the deeper stages.
    if (t == secondGameSuspectTotal) {
      top = RandomManager::RandomRange(1, 20, c.topNumber);
      leg = RandomManager::RandomEnumValue<CHARACTER_LEG_TYPE>();
      drawEverySlot();
      fingerPrint = engine::Random::RangeInclusive(1, 2);
    } else {
      const int tl = Count(GetSecondGameCriminals());
      if (tl > thirdGameSuspectTotal) throw LineupError("Leg Create Error");
      if (tl == thirdGameSuspectTotal) {
        // Redraws until the leg differs, which needs an enum with at least two leg values to end.
        do {
          leg = RandomManager::RandomEnumValue<CHARACTER_LEG_TYPE>();
        } while (leg == c.legType);
        drawEverySlot();
        fingerPrint = engine::Random::RangeInclusive(1, 2);
      } else {
        const int tla = Count(GetThirdGameCriminals());
        if (tla > fourthGameSuspectTotal) throw LineupError("Acc Create Error");
        if (tla == fourthGameSuspectTotal) {
          for (ACCESSORY_PARTS slot : kAccessorySlots) {
            const int n = AccessorySlotSize(slot);
            accessory->Set(slot, slot == c.accessoryParts
                                     ? RandomManager::RandomRange(0, n, c.accessoryNumber)
                                     : RandomManager::Random(n));
          }
          fingerPrint = engine::Random::RangeInclusive(1, 2);
        } else {
          for (ACCESSORY_PARTS slot : kAccessorySlots) {
            accessory->Set(slot, slot == c.accessoryParts
                                     ? c.accessoryNumber
                                     : RandomManager::Random(AccessorySlotSize(slot)));
          }
          // CreateCharacter has already put a full match in the list, so the count is at least 1
          // and the fingerprint gets changed. On a list without one, the new record would keep all
          // four clues and become the match itself.
          const int tlaf = Count(GetFourthGameCriminals());
          if (tlaf > fifthGameSuspectTotal) throw LineupError("FingerPrint Error");
          if (tlaf == fifthGameSuspectTotal) {
            fingerPrint = RandomManager::RandomRange(1, 2, c.fingerPrintNumber);
          }
        }
      }
    }

    auto character =
        std::make_shared<PackageData_Character>("Random", PACKAGE_TYPE::NORMAL, 0, fingerPrint);
    character->motionNumber = engine::Random::RangeInclusive(1, 4);
    auto unit = std::make_shared<PackageData_Unit>();
    unit->skinNumber = engine::Random::RangeInclusive(1, 4);
    unit->hairNumber = engine::Random::RangeInclusive(1, 12);
    unit->topNumber = top;
    unit->bottomNumber = engine::Random::RangeInclusive(1, 3);
    unit->legType = leg;
    packageDatas.push_back(std::make_shared<PackageData>(character, unit, accessory));
  }

  CheckStageSizes();
}

void CharacterManager::CheckStageSizes() {
  // The fill checks before each record it adds; a list the presets filled up completely never
  // reaches those checks, so look once more at the result.
  if (Count(GetFirstGameCriminals()) > secondGameSuspectTotal) {
    throw LineupError("Top Create Error");
  }
  if (Count(GetSecondGameCriminals()) > thirdGameSuspectTotal) {
    throw LineupError("Leg Create Error");
  }
  if (Count(GetThirdGameCriminals()) > fourthGameSuspectTotal) {
    throw LineupError("Acc Create Error");
  }
  if (Count(GetFourthGameCriminals()) > fifthGameSuspectTotal) {
    throw LineupError("FingerPrint Error");
  }
}

// Turns each reference into a plain pointer at the same position; a missing figure becomes null
// but still counts toward the stage size.
void CharacterManager::ActiveSuspsects(std::span<const engine::Ref<Suspect>> suspects,
                                       bool isShuffle) {
  std::vector<Suspect*> figures;
  figures.reserve(suspects.size());
  for (const auto& s : suspects) figures.push_back(s.get());
  ActiveSuspsects(figures, isShuffle);
}

void CharacterManager::ActiveSuspsects(std::span<Suspect* const> suspects, bool isShuffle) {
  if (!isCreated) return;

  const int n = static_cast<int>(suspects.size());
  Records records;
  Records flagged;
  // The span's length alone picks the stage, null entries included. With 5 figures the records are
  // those matching the top, and the flagged ones are those that also match the leg; with 1 figure
  // the criminal is both.
  if (n == suspectTotal) {
    records = packageDatas;
    flagged = GetFirstGameCriminals();
  } else if (n == secondGameSuspectTotal) {
    records = GetFirstGameCriminals();
    flagged = GetSecondGameCriminals();
  } else if (n == thirdGameSuspectTotal) {
    records = GetSecondGameCriminals();
    flagged = GetThirdGameCriminals();
  } else if (n == fourthGameSuspectTotal) {
    records = GetThirdGameCriminals();
    flagged = GetFourthGameCriminals();
  } else if (n == fifthGameSuspectTotal) {
    records = GetCriminal();
    flagged = GetCriminal();
  } else {
    throw LineupError("Not Supported Suspects Count");
  }

  std::vector<std::size_t> seat(suspects.size());
  std::iota(seat.begin(), seat.end(), std::size_t{0});
  // Each seat gets one random key before the sort, so comparisons stay consistent. Keys 0.8, 0.1,
  // 0.5 give the seats 1, 2, 0, which puts the first record on the second figure.
  if (isShuffle) {
    std::vector<float> draw(seat.size());
    for (float& d : draw) d = engine::Random::Value();
    std::stable_sort(seat.begin(), seat.end(),
                     [&](std::size_t a, std::size_t b) { return draw[a] < draw[b]; });
  }

  for (std::size_t i = 0; i < seat.size(); ++i) {
    Suspect* figure = suspects[seat[i]];
    if (figure == nullptr) continue;
    if (i < records.size()) {
      figure->data = records[i];
      figure->isCriminal = ContainsEqual(flagged, records[i]);
    } else {
      // A stage an authored preset list left short: nobody to seat on this figure.
      figure->isCriminal = false;
    }
  }
}
