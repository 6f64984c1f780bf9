/*
 * Checks the records made by the PackageDataPreset factories, called directly, through a holder's
 * Add methods and through the list stored in the "Preset" prefab. One table of expected numbers
 * serves both the filled holder and the loaded one, so a change to a built-in preset has to reach
 * the factory, the stored document and the table together. The random and criminal factories are
 * sampled many times after a fixed seed, and the lowest and highest values seen are compared with
 * the full range of each number.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/testing/Harness.h"
#include "foundation/RandomManager.h"
#include "suspects/PackageDataPreset.h"

namespace {

// The last five columns follow the member order of PackageData_Accessory, because ExpectPreset
// passes them on by position. Leg and fingerprint have no column; the stored-list test covers them
// by comparing whole records.
struct PresetRow {
  const char* name;
  int motion, skin, hair, top, bottom, mus, bag, hat, eyeWear, neck;
};

// Row i is compared with presets[i], so the rows must stay in preset order. A zero in the last
// five columns means nothing is worn there: Preset_04 wears only eyewear 6.
const std::vector<PresetRow> kBuiltIn = {
    {"Preset_01", 3, 3, 1, 12, 1, 3, 0, 4, 10, 3}, {"Preset_02", 4, 2, 5, 10, 3, 0, 2, 8, 3, 0},
    {"Preset_03", 2, 2, 10, 6, 2, 0, 2, 7, 1, 0},  {"Preset_04", 3, 4, 3, 1, 1, 0, 0, 0, 6, 0},
    {"Preset_05", 1, 1, 8, 3, 1, 0, 1, 4, 0, 0},
};

void ExpectPreset(const PackageData& d, const PresetRow& row) {
  SCOPED_TRACE(row.name);
  // The parts are dereferenced below, so a null one must stop here. ASSERT leaves only this
  // helper, and the calling loop still goes on to the next row.
  ASSERT_TRUE(d.item_character && d.item_unit && d.item_accessory);
  EXPECT_EQ(d.item_character->packageName, row.name);
  EXPECT_EQ(d.item_character->type, PACKAGE_TYPE::PRESET);
  EXPECT_EQ(d.item_character->motionNumber, row.motion);
  EXPECT_EQ(d.item_unit->skinNumber, row.skin);
  EXPECT_EQ(d.item_unit->hairNumber, row.hair);
  EXPECT_EQ(d.item_unit->topNumber, row.top);
  EXPECT_EQ(d.item_unit->bottomNumber, row.bottom);
  // The accessory is compared as one value, so a failure names the preset but not the slot.
  const PackageData_Accessory expected{row.mus, row.bag, row.hat, row.eyeWear, row.neck};
  EXPECT_TRUE(d.item_accessory->Equals(expected));
}

TEST(PresetTest, AuthoringOperations) {
  PackageDataPreset holder;
  // Valid numbers run from 1 to 5. The values just outside each end must add nothing and leave the
  // list empty.
  holder.AddPreset(0);
  holder.AddPreset(6);
  EXPECT_TRUE(holder.presets.empty());
  for (int n = 1; n <= 5; ++n) holder.AddPreset(n);
  ASSERT_EQ(holder.presets.size(), 5u);
  for (std::size_t i = 0; i < kBuiltIn.size(); ++i) ExpectPreset(*holder.presets[i], kBuiltIn[i]);

  holder.AddDefaultPreset();
  holder.AddRandomPreset();
  // Five built-ins plus two more records make seven, with the default at index 5 and the random
  // one at index 6. The size is asserted first because those indexes are read next.
  ASSERT_EQ(holder.presets.size(), 7u);
  EXPECT_TRUE(holder.presets[5]->Equals(PackageData()));
  EXPECT_EQ(holder.presets[6]->item_character->packageName, "Random");

  holder.Cleanup();
  EXPECT_TRUE(holder.presets.empty());
}

TEST(PresetTest, FactoriesMakeNewRecordsEachTime) {
  // Comparing shared pointers compares addresses. Both temporaries live until the comparison ends,
  // so a reused address cannot blur the result.
  EXPECT_NE(PackageDataPreset::CreatePreset_01(), PackageDataPreset::CreatePreset_01());
  EXPECT_NE(PackageDataPreset::CreateDefault()->item_unit,
            PackageDataPreset::CreateDefault()->item_unit);
}

// Observed minimum and maximum of one number over many records.
struct Span {
  // The bounds start crossed, so the first value replaces both: Add(3) gives lo 3 and hi 3.
  int lo = 1 << 30, hi = -(1 << 30);
  void Add(int v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
};

TEST(PresetTest, RandomRecordCoversEveryRange) {
  engine::Random::InitState(11);
  Span motion, fingerPrint, skin, hair, top, bottom;
  std::set<CHARACTER_LEG_TYPE> legs;
  std::vector<Span> slots(kAccessorySlots.size());
  // If the 20 tops are equally likely, the chance of never drawing a given one in 3000 tries is
  // 0.95 to the power 3000, practically zero. A failed range therefore points to the range, not to
  // luck.
  for (int i = 0; i < 3000; ++i) {
    const auto r = PackageDataPreset::CreateRandom();
    ASSERT_EQ(r->item_character->packageName, "Random");
    ASSERT_EQ(r->item_character->type, PACKAGE_TYPE::NORMAL);
    motion.Add(r->item_character->motionNumber);
    fingerPrint.Add(r->item_character->fingerPrintNumber);
    skin.Add(r->item_unit->skinNumber);
    hair.Add(r->item_unit->hairNumber);
    top.Add(r->item_unit->topNumber);
    bottom.Add(r->item_unit->bottomNumber);
    legs.insert(r->item_unit->legType);
    for (std::size_t s = 0; s < kAccessorySlots.size(); ++s) {
      slots[s].Add(r->item_accessory->Get(kAccessorySlots[s]));
    }
  }
  // Each pair fails both when a value strays outside the range and when one of its ends is never
  // drawn.
  EXPECT_EQ(std::make_pair(motion.lo, motion.hi), std::make_pair(1, 4));
  EXPECT_EQ(std::make_pair(fingerPrint.lo, fingerPrint.hi), std::make_pair(1, 2));
  EXPECT_EQ(std::make_pair(skin.lo, skin.hi), std::make_pair(1, 4));
  EXPECT_EQ(std::make_pair(hair.lo, hair.hi), std::make_pair(1, 12));
  EXPECT_EQ(std::make_pair(top.lo, top.hi), std::make_pair(1, 20));
  EXPECT_EQ(std::make_pair(bottom.lo, bottom.hi), std::make_pair(1, 3));
  EXPECT_EQ(legs.size(), 3u);
  for (std::size_t s = 0; s < kAccessorySlots.size(); ++s) {
    // Zero, the empty slot, is a possible draw, and the slot size itself is the highest item
    // number, so both ends are inclusive.
    EXPECT_EQ(slots[s].lo, 0) << ToString(kAccessorySlots[s]);
    EXPECT_EQ(slots[s].hi, AccessorySlotSize(kAccessorySlots[s])) << ToString(kAccessorySlots[s]);
  }
}

TEST(PresetTest, CriminalRecordCarriesTheClues) {
  engine::Random::InitState(12);
  // These four gather values across all the clue slots, while the accessory spans are made anew
  // for each slot because the fixed one changes.
  Span motion, skin, hair, bottom;
  for (ACCESSORY_PARTS slot : kAccessorySlots) {
    PackageData_Criminal c;
    c.topNumber = 17;
    c.legType = CHARACTER_LEG_TYPE::LONG;
    c.accessoryParts = slot;
    // The clue takes the highest number of its slot, and every one of the 1000 records must repeat
    // it exactly.
    c.accessoryNumber = AccessorySlotSize(slot);
    c.fingerPrintNumber = 2;
    std::vector<Span> others(kAccessorySlots.size());
    for (int i = 0; i < 1000; ++i) {
      const auto r = PackageDataPreset::CreateCriminal(c);
      ASSERT_EQ(r->item_character->packageName, "Criminal");
      ASSERT_EQ(r->item_character->type, PACKAGE_TYPE::NORMAL);
      ASSERT_EQ(r->item_character->fingerPrintNumber, 2);
      ASSERT_EQ(r->item_unit->topNumber, 17);
      ASSERT_EQ(r->item_unit->legType, CHARACTER_LEG_TYPE::LONG);
      ASSERT_EQ(r->item_accessory->Get(slot), c.accessoryNumber);
      motion.Add(r->item_character->motionNumber);
      skin.Add(r->item_unit->skinNumber);
      hair.Add(r->item_unit->hairNumber);
      bottom.Add(r->item_unit->bottomNumber);
      for (std::size_t s = 0; s < kAccessorySlots.size(); ++s) {
        others[s].Add(r->item_accessory->Get(kAccessorySlots[s]));
      }
    }
    for (std::size_t s = 0; s < kAccessorySlots.size(); ++s) {
      // The clue's own slot is constant, so its lowest value would be the clue number and not 0.
      if (kAccessorySlots[s] == slot) continue;
      EXPECT_EQ(others[s].lo, 0);
      EXPECT_EQ(others[s].hi, AccessorySlotSize(kAccessorySlots[s]));
    }
  }
  EXPECT_EQ(std::make_pair(motion.lo, motion.hi), std::make_pair(1, 4));
  EXPECT_EQ(std::make_pair(skin.lo, skin.hi), std::make_pair(1, 4));
  EXPECT_EQ(std::make_pair(hair.lo, hair.hi), std::make_pair(1, 12));
  EXPECT_EQ(std::make_pair(bottom.lo, bottom.hi), std::make_pair(1, 3));
}

TEST(PresetTest, StoredPresetListHoldsTheBuiltInPresets) {
  engine::testing::Harness h;
  const auto prefab = engine::Resources::Load<engine::GameObject>("Preset");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(engine::Log::Count("[Error]"), 0);  // every field of the document was understood
  const PackageDataPreset* stored = prefab->GetComponent<PackageDataPreset>();
  ASSERT_NE(stored, nullptr);
  const PackageDataPreset& holder = *stored;
  // The sizes must match exactly: a sixth stored preset fails here, and a missing one stops the
  // test before the loop indexes past the end.
  ASSERT_EQ(holder.presets.size(), kBuiltIn.size());
  for (std::size_t i = 0; i < kBuiltIn.size(); ++i) ExpectPreset(*holder.presets[i], kBuiltIn[i]);

  // Nothing beyond what the factories produce, down to the leg and fingerprint.
  const std::vector<std::shared_ptr<PackageData>> factories = {
      PackageDataPreset::CreatePreset_01(), PackageDataPreset::CreatePreset_02(),
      PackageDataPreset::CreatePreset_03(), PackageDataPreset::CreatePreset_04(),
      PackageDataPreset::CreatePreset_05()};
  for (std::size_t i = 0; i < factories.size(); ++i) {
    EXPECT_TRUE(holder.presets[i]->Equals(*factories[i])) << i;
  }
}

}  // namespace
