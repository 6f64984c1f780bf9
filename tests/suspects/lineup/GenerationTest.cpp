/*
 * Tests how CharacterManager draws a criminal and fills a line-up of twelve around it, so that
 * each clue narrows the suspects from 12 to 5, 3, 2 and 1. CreateCharacter draws the clues, seats
 * the presets, adds a criminal record unless a preset already fits, and fills the rest. Some tests
 * run it whole over many seeds, while others set the static criminalData and packageDatas by hand
 * and call a single step. The fixture empties that static state around each test, and tests that
 * loop reseed or clear it themselves where a round depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "foundation/RandomManager.h"
#include "suspects/CharacterManager.h"
#include "suspects/LineupError.h"
#include "suspects/PackageDataPreset.h"
#include "tests/support/suspects/LineupFixture.h"

namespace {

using CM = CharacterManager;
using Records = CM::Records;

// Builds new objects on each call. That matters because creating a line-up changes the presets it
// is given.
Records BuiltInPresets() {
  return {PackageDataPreset::CreatePreset_01(), PackageDataPreset::CreatePreset_02(),
          PackageDataPreset::CreatePreset_03(), PackageDataPreset::CreatePreset_04(),
          PackageDataPreset::CreatePreset_05()};
}

// Default records wear no accessory, have the middle leg length and share top 1, which several
// tests below count on.
Records DefaultRecords(int count) {
  Records out;
  for (int i = 0; i < count; ++i) out.push_back(PackageDataPreset::CreateDefault());
  return out;
}

// The message of the LineupError that `f` throws, or "" when it throws none.
template <class F>
std::string ErrorOf(F f) {
  // Catches only LineupError, so another exception type still ends the test as a failure.
  try {
    f();
  } catch (const LineupError& e) {
    return e.what();
  }
  return "";
}

// Compares pointers: an equal-looking record that is a different object does not count as
// contained.
bool Contains(const Records& records, const std::shared_ptr<PackageData>& r) {
  return std::find(records.begin(), records.end(), r) != records.end();
}

// The assertions guard the indexing at the end. They leave only this helper, so the calling test
// goes on after a failure.
void ExpectStageSizes() {
  EXPECT_EQ(CM::packageDatas.size(), 12u);
  EXPECT_EQ(CM::GetFirstGameCriminals().size(), 5u);
  EXPECT_EQ(CM::GetSecondGameCriminals().size(), 3u);
  EXPECT_EQ(CM::GetThirdGameCriminals().size(), 2u);
  const Records fourth = CM::GetFourthGameCriminals();
  const Records criminal = CM::GetCriminal();
  ASSERT_EQ(fourth.size(), 1u);
  ASSERT_EQ(criminal.size(), 1u);
  // The fourth stage and the criminal query must agree on one and the same object.
  EXPECT_EQ(fourth[0], criminal[0]);
}

void ExpectNumbersInRange() {
  const auto& c = CM::criminalData;
  EXPECT_GE(c.topNumber, 1);
  EXPECT_LE(c.topNumber, 20);
  // The criminal's accessory starts at 1 because the clue must be something worn. The slots of
  // ordinary records start at 0, which means nothing is worn there.
  EXPECT_GE(c.accessoryNumber, 1);
  EXPECT_LE(c.accessoryNumber, AccessorySlotSize(c.accessoryParts));
  for (const auto& r : CM::packageDatas) {
    EXPECT_GE(r->item_character->motionNumber, 1);
    EXPECT_LE(r->item_character->motionNumber, 4);
    EXPECT_GE(r->item_character->fingerPrintNumber, 1);
    EXPECT_LE(r->item_character->fingerPrintNumber, 2);
    EXPECT_GE(r->item_unit->skinNumber, 1);
    EXPECT_LE(r->item_unit->skinNumber, 4);
    EXPECT_GE(r->item_unit->hairNumber, 1);
    EXPECT_LE(r->item_unit->hairNumber, 12);
    EXPECT_GE(r->item_unit->topNumber, 1);
    EXPECT_LE(r->item_unit->topNumber, 20);
    EXPECT_GE(r->item_unit->bottomNumber, 1);
    EXPECT_LE(r->item_unit->bottomNumber, 3);
    for (ACCESSORY_PARTS slot : kAccessorySlots) {
      EXPECT_GE(r->item_accessory->Get(slot), 0);
      EXPECT_LE(r->item_accessory->Get(slot), AccessorySlotSize(slot));
    }
  }
}

struct GenerationCase {
  const char* name;
  bool builtInPresets;
  // The test framework finds this function by argument lookup and prints the name in messages
  // instead of raw bytes.
  friend void PrintTo(const GenerationCase& c, std::ostream* os) { *os << c.name; }
};

class GenerationInvariants : public LineupTest,
                             public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(GenerationInvariants, EveryLineupNarrowsTwelveFiveThreeTwoOne) {
  // One holder for all rounds, as in the game: its records are redrawn in place.
  const Records presets = GetParam().builtInPresets ? BuiltInPresets() : Records{};
  // Each seed gives a repeatable line-up, and the trace names the seed that failed.
  for (int seed = 1; seed <= 500; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(static_cast<uint64_t>(seed));
    ASSERT_NO_THROW(CM::CreateCharacter(true, presets));
    ASSERT_TRUE(CM::isCreated);
    ExpectStageSizes();
    ExpectNumbersInRange();

    const std::set<PackageData*> distinct = [] {
      std::set<PackageData*> s;
      for (const auto& r : CM::packageDatas) s.insert(r.get());
      return s;
    }();
    // Twelve different addresses mean that no record takes two places.
    EXPECT_EQ(distinct.size(), 12u);
    for (std::size_t i = 0; i < presets.size(); ++i) EXPECT_EQ(CM::packageDatas[i], presets[i]);

    // When a preset fits all the clues it takes the role, and no record named Criminal is added.
    // Otherwise there is exactly one.
    const bool presetIsCriminal = Contains(presets, CM::GetCriminal()[0]);
    const auto named =
        std::count_if(CM::packageDatas.begin(), CM::packageDatas.end(),
                      [](const auto& r) { return r->item_character->packageName == "Criminal"; });
    EXPECT_EQ(named, presetIsCriminal ? 0 : 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, GenerationInvariants,
                         ::testing::Values(GenerationCase{"None", false},
                                           GenerationCase{"BuiltIn", true}),
                         [](const auto& info) { return std::string(info.param.name); });

using GenerationTest = LineupTest;

// Without presets the places are fixed. Record 0 is the criminal, 1 shares top, leg and accessory,
// 2 shares top and leg, 3 and 4 share the top, and 5 to 11 have another top. Counting down gives
// 5, 3, 2 and 1.
TEST_F(GenerationTest, WithoutPresetsEachRecordHasItsRole) {
  for (int seed = 1; seed <= 500; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(static_cast<uint64_t>(seed));
    CM::CreateCharacter(true, {});
    const auto& c = CM::criminalData;
    const auto& r = CM::packageDatas;
    ASSERT_EQ(r.size(), 12u);
    // Reads the slot that the clue is about; what a record wears in other slots does not matter
    // here.
    const auto item = [&](int i) { return r[i]->item_accessory->Get(c.accessoryParts); };

    EXPECT_EQ(r[0]->item_character->packageName, "Criminal");
    EXPECT_EQ(r[0], CM::GetCriminal()[0]);
    for (int i = 1; i < 12; ++i) {
      EXPECT_EQ(r[i]->item_character->packageName, "Random");
      EXPECT_EQ(r[i]->item_character->type, PACKAGE_TYPE::NORMAL);
    }
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r[i]->item_unit->topNumber, c.topNumber) << i;
    EXPECT_EQ(r[1]->item_unit->legType, c.legType);
    EXPECT_EQ(item(1), c.accessoryNumber);
    // The fingerprint is the only clue that tells record 1 from the criminal.
    EXPECT_NE(r[1]->item_character->fingerPrintNumber, c.fingerPrintNumber);
    EXPECT_EQ(r[2]->item_unit->legType, c.legType);
    // In a slot with three items and clue number 1, for example, this and the next check leave 0
    // or 2 before the upper limit and only 0 or 2 below 3.
    EXPECT_NE(item(2), c.accessoryNumber);
    EXPECT_LT(item(2), AccessorySlotSize(c.accessoryParts));  // may be 0, never the highest
    // Records 3 and 4 drop out at the leg clue, so their accessory is left unchecked.
    EXPECT_NE(r[3]->item_unit->legType, c.legType);
    EXPECT_NE(r[4]->item_unit->legType, c.legType);
    for (int i = 5; i < 12; ++i) EXPECT_NE(r[i]->item_unit->topNumber, c.topNumber) << i;
  }
}

TEST_F(GenerationTest, PresetsComeFirstWithFreshLegAndFingerprint) {
  const Records presets = BuiltInPresets();
  // A second, untouched set is needed because the first one gets new legs and fingerprints in
  // place.
  const Records pristine = BuiltInPresets();
  std::vector<std::set<CHARACTER_LEG_TYPE>> legs(presets.size());
  std::vector<std::set<int>> prints(presets.size());
  for (int seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(static_cast<uint64_t>(seed));
    CM::CreateCharacter(true, presets);
    for (std::size_t i = 0; i < presets.size(); ++i) {
      ASSERT_EQ(CM::packageDatas[i], presets[i]);
      legs[i].insert(presets[i]->item_unit->legType);
      prints[i].insert(presets[i]->item_character->fingerPrintNumber);
      // Apart from those two, the preset is what was authored.
      PackageData expected(std::make_shared<PackageData_Character>(*pristine[i]->item_character),
                           std::make_shared<PackageData_Unit>(*pristine[i]->item_unit),
                           std::make_shared<PackageData_Accessory>(*pristine[i]->item_accessory));
      // The two redrawn values are copied over, so Equals can differ only in a field that should
      // have stayed as authored.
      expected.item_unit->legType = presets[i]->item_unit->legType;
      expected.item_character->fingerPrintNumber = presets[i]->item_character->fingerPrintNumber;
      EXPECT_TRUE(presets[i]->Equals(expected)) << i;
    }
  }
  // Over 200 seeds each preset must have had all three leg lengths and both fingerprints, which
  // shows that the values are really drawn.
  for (std::size_t i = 0; i < presets.size(); ++i) {
    EXPECT_EQ(legs[i].size(), 3u) << i;
    EXPECT_EQ(prints[i].size(), 2u) << i;
  }
}

TEST_F(GenerationTest, APresetMatchingAllFourCluesIsTheCriminal) {
  const Records presets = BuiltInPresets();
  int found = 0;
  // A preset's top and accessory are fixed and must happen to match the drawn clues, so hits are
  // rare. The search stops after three of them or 20000 seeds.
  for (int seed = 1; seed <= 20000 && found < 3; ++seed) {
    engine::Random::InitState(static_cast<uint64_t>(seed));
    CM::CreateCharacter(true, presets);
    const Records criminal = CM::GetCriminal();
    ASSERT_EQ(criminal.size(), 1u) << seed;
    // Seeds where the criminal is not a preset say nothing about this rule and are passed over.
    if (!Contains(presets, criminal[0])) continue;
    ++found;
    SCOPED_TRACE(seed);
    ExpectStageSizes();
    for (const auto& r : CM::packageDatas) EXPECT_NE(r->item_character->packageName, "Criminal");
  }
  // Without this count the test would pass even if no seed ever reached the checks above.
  EXPECT_EQ(found, 3);
}

TEST_F(GenerationTest, CreateOnlyWhenForcedOrNoneYet) {
  // Nothing exists yet, so even a call without force creates a line-up.
  CM::CreateCharacter(false, {});
  ASSERT_TRUE(CM::isCreated);
  const Records before = CM::packageDatas;
  const std::string criminal = CM::criminalData.ToString();

  // Not forced and already created: the presets passed here must be ignored and the clues left
  // alone.
  CM::CreateCharacter(false, BuiltInPresets());
  EXPECT_EQ(CM::packageDatas, before);
  EXPECT_EQ(CM::criminalData.ToString(), criminal);

  std::set<std::string> criminals;
  for (int i = 0; i < 20; ++i) {
    const Records previous = CM::packageDatas;
    CM::CreateCharacter(true, {});
    // The previous list keeps its records alive, so a new record cannot sit at an old address and
    // be mistaken for one.
    for (const auto& r : CM::packageDatas) EXPECT_FALSE(Contains(previous, r));
    criminals.insert(CM::criminalData.ToString());
  }
  // Twenty draws may repeat a criminal now and then, so the limit asks for more than ten different
  // ones and not for twenty.
  EXPECT_GT(criminals.size(), 10u);
}

TEST_F(GenerationTest, SameSeedSameLineup) {
  // A PackageData holds its parts by shared pointer, so each part is copied. The snapshot then
  // stays as it was whatever happens to the records later.
  const auto snapshot = [] {
    std::vector<PackageData> out;
    for (const auto& r : CM::packageDatas) {
      out.emplace_back(std::make_shared<PackageData_Character>(*r->item_character),
                       std::make_shared<PackageData_Unit>(*r->item_unit),
                       std::make_shared<PackageData_Accessory>(*r->item_accessory));
    }
    return out;
  };
  engine::Random::InitState(99);
  CM::CreateCharacter(true, BuiltInPresets());
  const auto first = snapshot();
  const std::string criminal = CM::criminalData.ToString();

  engine::Random::InitState(99);
  // Fresh presets again, so that both runs start from the same input as well as the same seed.
  CM::CreateCharacter(true, BuiltInPresets());
  const auto second = snapshot();
  EXPECT_EQ(CM::criminalData.ToString(), criminal);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i].Equals(second[i])) << i;
}

// Repeats the draws by hand to pin down their order: top, leg, slot, fingerprint, item. Moving or
// adding a draw in CreateCriminalData would change the line-up that a given seed produces.
TEST_F(GenerationTest, CriminalCluesAreDrawnInOrder) {
  for (uint64_t seed : {1u, 2u, 3u, 40u, 500u}) {
    engine::Random::InitState(seed);
    const int top = engine::Random::RangeInclusive(1, 20);
    const auto leg = RandomManager::RandomEnumValue<CHARACTER_LEG_TYPE>();
    const auto slot = RandomManager::RandomEnumValue<ACCESSORY_PARTS>();
    const int print = engine::Random::RangeInclusive(1, 2);
    // Comes after the slot because the slot decides how many items there are to choose from.
    const int item = engine::Random::RangeInclusive(1, AccessorySlotSize(slot));

    // The same seed again rewinds the generator, so the real code sees the numbers used above.
    engine::Random::InitState(seed);
    CM::CreateCriminalData();
    const auto& c = CM::criminalData;
    EXPECT_EQ(c.topNumber, top);
    EXPECT_EQ(c.legType, leg);
    EXPECT_EQ(c.accessoryParts, slot);
    EXPECT_EQ(c.fingerPrintNumber, print);
    EXPECT_EQ(c.accessoryNumber, item);
  }
}

// Thirteen is one more than the line-up holds. The count is checked before anything changes, so
// the list stays empty and the presets keep their legs.
TEST_F(GenerationTest, TooManyPresetsAddNothing) {
  const Records presets = DefaultRecords(13);
  EXPECT_EQ(ErrorOf([&] { CM::CreateCharacter(true, presets); }), "presetsCount > suspectTotal");
  EXPECT_FALSE(CM::isCreated);
  EXPECT_TRUE(CM::packageDatas.empty());
  // Had the legs been redrawn, all thirteen would hardly have come out as the middle length.
  for (const auto& p : presets) EXPECT_EQ(p->item_unit->legType, CHARACTER_LEG_TYPE::MID);
}

TEST_F(GenerationTest, TwoPresetCriminalsAreRejectedWithTheirCount) {
  // Twelve presets that carry the criminal's top and accessory; leg and fingerprint decide.
  auto& c = CM::criminalData;
  // In order: top 5, short leg, neck slot, item 2, fingerprint 1. AddPresetData leaves these clues
  // as they are, so they hold for all seeds.
  c = {5, CHARACTER_LEG_TYPE::SHORT, ACCESSORY_PARTS::NECK, 2, 1};
  Records presets = DefaultRecords(12);
  // With top and accessory already right, a preset becomes the criminal on one leg of three and
  // one fingerprint of two. With even draws that is one in six, or about two among the twelve.
  for (const auto& p : presets) {
    p->item_unit->topNumber = 5;
    p->item_accessory->neckNumber = 2;
  }
  std::set<std::string> outcomes;
  for (int seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(static_cast<uint64_t>(seed));
    // AddPresetData appends to the list, so each round has to begin with an empty one.
    CM::packageDatas.clear();
    const std::string error = ErrorOf([&] { CM::AddPresetData(presets); });
    // All twelve are in the list even when the call throws, since the criminals are counted after
    // the presets are added.
    EXPECT_EQ(CM::packageDatas.size(), 12u);
    const auto count = CM::GetCriminal().size();
    if (count >= 2) {
      EXPECT_EQ(error, "Preset Error #" + std::to_string(count));
    } else {
      EXPECT_EQ(error, "");
    }
    outcomes.insert(error.empty() ? std::to_string(count) : "error");
  }
  // Both sides of the threshold came up: none, one, and two or more.
  EXPECT_EQ(outcomes, (std::set<std::string>{"0", "1", "error"}));
}

TEST_F(GenerationTest, PresetsThatCrowdTheTopFailWhereTheyStand) {
  // Six presets in top 1: only a criminal in top 1 makes them too many.
  Records presets = DefaultRecords(6);
  bool failed = false;
  bool succeeded = false;
  for (int seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(static_cast<uint64_t>(seed));
    const std::string error = ErrorOf([&] { CM::CreateCharacter(true, presets); });
    // The six presets alone are harmless when the criminal has another top. With top 1 they and
    // the criminal make seven, and the stage allows five.
    if (CM::criminalData.topNumber == 1) {
      failed = true;
      EXPECT_EQ(error, "Top Create Error");
      // Earlier seeds may have succeeded, so this also shows that a failed creation does not leave
      // the flag set.
      EXPECT_FALSE(CM::isCreated);
      // The presets and the criminal's record stay; the fill stopped before its first record.
      ASSERT_EQ(CM::packageDatas.size(), 7u);
      EXPECT_EQ(CM::packageDatas[6]->item_character->packageName, "Criminal");
    } else {
      succeeded = true;
      EXPECT_EQ(error, "");
      ExpectStageSizes();
    }
  }
  // Both flags together prove that the seeds reached both branches.
  EXPECT_TRUE(failed);
  EXPECT_TRUE(succeeded);
}

TEST_F(GenerationTest, TwelvePresetsWithoutTheCriminalLeaveNoSeat) {
  // Default records wear nothing, so none of them can carry the accessory clue.
  const Records presets = DefaultRecords(12);
  // The criminal needs a thirteenth place. This is checked before the fill, so the error names the
  // criminal and not the crowded top.
  EXPECT_EQ(ErrorOf([&] { CM::CreateCharacter(true, presets); }), "Criminal Create Error");
  EXPECT_FALSE(CM::isCreated);
  EXPECT_EQ(CM::packageDatas.size(), 12u);
}

// A line-up prepared by hand around a fixed criminal, to reach each check of the fill.
struct Group {
  int count;
  bool top, leg, accessory, fingerPrint;
};

struct FillCase {
  const char* name;
  std::vector<Group> lineup;
  std::string error;
};

// Turns a group into one record; the caller applies the count. A miss uses the next top, the long
// leg, no accessory or fingerprint 2. The criminal must therefore not have a long leg or
// fingerprint 2 when a group is meant to miss that clue.
std::shared_ptr<PackageData> Matching(const PackageData_Criminal& c, const Group& g) {
  auto r = PackageDataPreset::CreateDefault();
  r->item_unit->topNumber = g.top ? c.topNumber : c.topNumber + 1;
  r->item_unit->legType = g.leg ? c.legType : CHARACTER_LEG_TYPE::LONG;
  r->item_accessory->Set(c.accessoryParts, g.accessory ? c.accessoryNumber : 0);
  r->item_character->fingerPrintNumber = g.fingerPrint ? c.fingerPrintNumber : 2;
  return r;
}

TEST_F(GenerationTest, FillRejectsStagesThatAreAlreadyTooBig) {
  // The limits are 5 tops, 3 with the leg, 2 with the accessory and 1 with the fingerprint. The
  // second case has 1 + 3 = 4 tops, which is allowed, but also 4 legs, which is one too many. The
  // last case adds up to 12 records with 5, 3, 2 and 1, and passes.
  const std::vector<FillCase> cases = {
      {"six tops",
       {{1, true, true, true, true}, {5, true, false, false, false}},
       "Top Create Error"},
      {"four top-and-legs",
       {{1, true, true, true, true}, {3, true, true, false, false}},
       "Leg Create Error"},
      // The checks below only a full look at the result can make: the fill itself never
      // reaches them with these stages.
      {"three accessories",
       {{1, true, true, true, true}, {2, true, true, true, false}},
       "Acc Create Error"},
      {"two criminals", {{2, true, true, true, true}}, "FingerPrint Error"},
      {"full and six tops",
       {{1, true, true, true, true},
        {5, true, false, false, false},
        {6, false, false, false, false}},
       "Top Create Error"},
      {"full and four top-and-legs",
       {{1, true, true, true, true},
        {3, true, true, false, false},
        {1, true, false, false, false},
        {7, false, false, false, false}},
       "Leg Create Error"},
      {"full and right",
       {{1, true, true, true, true},
        {1, true, true, true, false},
        {1, true, true, false, false},
        {2, true, false, false, false},
        {7, false, false, false, false}},
       ""},
  };
  for (const auto& fc : cases) {
    SCOPED_TRACE(fc.name);
    // Each case needs an empty list, as the records of the case before would count too.
    Reset();
    // Middle leg and fingerprint 1 keep the misses in Matching real misses; a missed top becomes
    // 10.
    CM::criminalData = {9, CHARACTER_LEG_TYPE::MID, ACCESSORY_PARTS::HAT, 6, 1};
    for (const auto& g : fc.lineup) {
      for (int i = 0; i < g.count; ++i) CM::packageDatas.push_back(Matching(CM::criminalData, g));
    }
    EXPECT_EQ(ErrorOf([] { CM::AddRandomData(); }), fc.error);
    if (fc.error.empty()) ExpectStageSizes();
  }
}

TEST_F(GenerationTest, AuthoredRecordsWithMissingPartsAreCompleted) {
  // One record without any parts and one entry that is null. Neither may throw, and the missing
  // parts are added to the caller's own record.
  Records presets = {std::make_shared<PackageData>(nullptr, nullptr, nullptr), nullptr};
  ASSERT_NO_THROW(CM::CreateCharacter(true, presets));
  ExpectStageSizes();
  ASSERT_TRUE(presets[0]->item_character && presets[0]->item_unit && presets[0]->item_accessory);
  EXPECT_EQ(CM::packageDatas[0], presets[0]);
}

TEST_F(GenerationTest, EmptyAccessoryCheck) {
  // An empty list counts as having no accessories, because no record contradicts it.
  EXPECT_TRUE(CM::CheckAllCharacterEmptyAccessory());
  CM::packageDatas = DefaultRecords(3);
  EXPECT_TRUE(CM::CheckAllCharacterEmptyAccessory());
  // One item on the last record is enough to turn the answer, so the check has to go through the
  // whole list.
  CM::packageDatas[2]->item_accessory->bagNumber = 1;
  EXPECT_FALSE(CM::CheckAllCharacterEmptyAccessory());
  CM::CreateCharacter(true, {});
  // The criminal always wears the accessory clue.
  EXPECT_FALSE(CM::CheckAllCharacterEmptyAccessory());
}

TEST_F(GenerationTest, QueriesFollowTheCurrentList) {
  CM::criminalData = {4, CHARACTER_LEG_TYPE::SHORT, ACCESSORY_PARTS::BAG, 2, 2};
  const Group all{1, true, true, true, true};
  const auto a = Matching(CM::criminalData, all);
  // Misses only the leg: it is long while the criminal's is short.
  const auto b = Matching(CM::criminalData, {1, true, false, true, true});
  const auto look = Matching(CM::criminalData, all);  // equal to `a`, another record
  // The order puts b first, so the results below also show that queries keep list order.
  CM::packageDatas = {b, a, look};
  EXPECT_EQ(CM::GetCriminalTop(), (Records{b, a, look}));
  EXPECT_EQ(CM::GetCriminalLeg(), (Records{a, look}));
  EXPECT_EQ(CM::GetCriminalAccessory(), (Records{b, a, look}));
  EXPECT_EQ(CM::GetCriminalFingerPrint(), (Records{b, a, look}));
  EXPECT_EQ(CM::GetCriminal(), (Records{a, look}));
  // Intersections go by identity: the look-alike counts as a suspect of its own.
  EXPECT_EQ(CM::GetSecondGameCriminals(), (Records{a, look}));
  EXPECT_EQ(CM::GetFourthGameCriminals(), (Records{a, look}));

  // Removing the look-alike leaves a alone. The queries work from the list as it is now and keep
  // no earlier result.
  CM::packageDatas.pop_back();
  EXPECT_EQ(CM::GetFourthGameCriminals(), (Records{a}));
  // Changing the clue swaps the answer: b is the one with the long leg, and a no longer matches.
  CM::criminalData.legType = CHARACTER_LEG_TYPE::LONG;
  EXPECT_EQ(CM::GetSecondGameCriminals(), (Records{b}));
}

}  // namespace
