/*
 * Pins down how package records are built, compared and shared. A record holds its character, unit
 * and accessory by shared pointer, and each of these may be null. Equality by value goes through
 * Equals, RefEquals and ContainsEqual, whereas plain pointer comparison and hashing follow
 * identity, so the tests keep checking which of the two applies. The text of a criminal record and
 * the random draw of leg types are checked as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Random.h"
#include "foundation/RandomManager.h"
#include "suspects/AccessoryBuilder.h"
#include "suspects/CharacterBuilder.h"
#include "suspects/PackageData.h"
#include "suspects/PackageDataBuilder.h"
#include "suspects/PackageData_Criminal.h"
#include "suspects/RefEquals.h"
#include "suspects/UnitBuilder.h"

namespace {

// Two calls with the same arguments give records that are equal by value but share no parts.
// Fields not named here keep the builders' defaults, and the finished builder chain converts to
// the shared pointer on return.
std::shared_ptr<PackageData> Record(const std::string& name, int top, int hat) {
  return PackageDataBuilder()
      .SetCharacter(CharacterBuilder().WithPackageName(name).WithType(PACKAGE_TYPE::NORMAL).Build())
      .SetUnit(UnitBuilder().WithTop(top).WithLeg(CHARACTER_LEG_TYPE::SHORT).Build())
      .SetAccessory(AccessoryBuilder().WithHat(hat).Build());
}

TEST(RecordsTest, DefaultRecord) {
  const PackageData d;
  ASSERT_TRUE(d.item_character && d.item_unit && d.item_accessory);
  EXPECT_EQ(d.item_character->packageName, "");
  EXPECT_EQ(d.item_character->type, PACKAGE_TYPE::NONE);
  EXPECT_EQ(d.item_character->motionNumber, 1);
  EXPECT_EQ(d.item_character->fingerPrintNumber, 1);
  EXPECT_EQ(d.item_unit->skinNumber, 1);
  // Hair is the exception among the character and unit numbers: it starts at 3 where the others
  // start at 1.
  EXPECT_EQ(d.item_unit->hairNumber, 3);
  EXPECT_EQ(d.item_unit->topNumber, 1);
  EXPECT_EQ(d.item_unit->bottomNumber, 1);
  EXPECT_EQ(d.item_unit->legType, CHARACTER_LEG_TYPE::MID);
  EXPECT_TRUE(d.IsEmptyAccessory());

  // Each default record gets parts of its own.
  const PackageData other;
  // With a shared default unit, changing one record would alter every other default record too.
  EXPECT_NE(d.item_unit, other.item_unit);
}

TEST(RecordsTest, AnyWornItemMakesTheAccessoryNonEmpty) {
  for (ACCESSORY_PARTS slot : kAccessorySlots) {
    // A fresh record for each slot leaves just that slot filled, so a slot that the emptiness
    // check forgot would show up by name.
    PackageData d;
    d.item_accessory->Set(slot, 1);
    EXPECT_FALSE(d.IsEmptyAccessory()) << ToString(slot);
    EXPECT_EQ(d.item_accessory->Get(slot), 1);
  }
  // A missing accessory counts as empty, so the check has to handle null before it looks at the
  // slots.
  const PackageData noPart(nullptr, nullptr, nullptr);
  EXPECT_TRUE(noPart.IsEmptyAccessory());
}

TEST(RecordsTest, EqualByValueYetDistinctInHashedCollections) {
  const auto a = Record("Random", 7, 4);
  const auto b = Record("Random", 7, 4);
  EXPECT_TRUE(a->Equals(*b));
  EXPECT_TRUE(RefEquals(a, b));
  EXPECT_FALSE(RefNotEquals(a, b));
  EXPECT_NE(a, b);  // plain shared_ptr comparison stays identity
  // The hash follows the object and not its contents, so equal records may hash differently. Code
  // that needs look-up by value cannot rely on it.
  EXPECT_NE(a->GetHashCode(), b->GetHashCode());

  // The standard hash and equality of shared_ptr use the address, so b is not found although it
  // equals a.
  const std::unordered_set<std::shared_ptr<PackageData>> setA = {a};
  EXPECT_FALSE(setA.contains(b));
  // The repeated pointer a collapses into one entry while the look-alike b keeps its own, which
  // gives 2.
  const std::unordered_set<std::shared_ptr<PackageData>> both = {a, b, a};
  EXPECT_EQ(both.size(), 2u);

  // A list look-up by value finds the look-alike.
  const std::vector<std::shared_ptr<PackageData>> list = {a};
  EXPECT_TRUE(ContainsEqual(list, b));
}

TEST(RecordsTest, NullReferences) {
  const auto x = Record("Random", 1, 0);
  const std::shared_ptr<PackageData> none;
  // Null equals only null, on either side, and RefNotEquals has to be the exact opposite in each
  // combination.
  EXPECT_FALSE(RefEquals(x, none));
  EXPECT_FALSE(RefEquals(none, x));
  EXPECT_TRUE(RefEquals(none, none));
  EXPECT_TRUE(RefNotEquals(none, x));
  EXPECT_TRUE(RefNotEquals(x, none));
  EXPECT_FALSE(RefNotEquals(none, none));
  EXPECT_TRUE(RefEquals(x, x));
}

TEST(RecordsTest, EveryFieldTakesPartInEquality) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(PackageData&);
  };
  // Each change must move a field away from the value that Record gives it, or the case would
  // prove nothing: top goes from 5 to 20, hat from 2 to 11, leg from SHORT to LONG. A new field in
  // a part needs a row here.
  const std::vector<Case> cases = {
      {"packageName", [](PackageData& d) { d.item_character->packageName = "Criminal"; }},
      {"type", [](PackageData& d) { d.item_character->type = PACKAGE_TYPE::PRESET; }},
      {"motion", [](PackageData& d) { d.item_character->motionNumber = 4; }},
      {"fingerprint", [](PackageData& d) { d.item_character->fingerPrintNumber = 2; }},
      {"skin", [](PackageData& d) { d.item_unit->skinNumber = 2; }},
      {"hair", [](PackageData& d) { d.item_unit->hairNumber = 12; }},
      {"top", [](PackageData& d) { d.item_unit->topNumber = 20; }},
      {"bottom", [](PackageData& d) { d.item_unit->bottomNumber = 3; }},
      {"leg", [](PackageData& d) { d.item_unit->legType = CHARACTER_LEG_TYPE::LONG; }},
      {"mus", [](PackageData& d) { d.item_accessory->musNumber = 3; }},
      {"bag", [](PackageData& d) { d.item_accessory->bagNumber = 2; }},
      {"hat", [](PackageData& d) { d.item_accessory->hatNumber = 11; }},
      {"eyewear", [](PackageData& d) { d.item_accessory->eyeWearNumber = 10; }},
      {"neck", [](PackageData& d) { d.item_accessory->neckNumber = 6; }},
      {"missing character", [](PackageData& d) { d.item_character = nullptr; }},
      {"missing unit", [](PackageData& d) { d.item_unit = nullptr; }},
      {"missing accessory", [](PackageData& d) { d.item_accessory = nullptr; }},
  };
  for (const auto& c : cases) {
    // Both records are rebuilt for each case so that changes do not pile up and hide a field that
    // is not compared.
    const auto reference = Record("Random", 5, 2);
    const auto changed = Record("Random", 5, 2);
    ASSERT_TRUE(RefEquals(reference, changed));
    c.change(*changed);
    EXPECT_FALSE(RefEquals(reference, changed)) << c.what;
    // The reverse order matters for the missing parts, where the null is then on the left side.
    EXPECT_FALSE(RefEquals(changed, reference)) << c.what;
  }

  // Two missing parts are equal.
  const PackageData bare1(nullptr, nullptr, nullptr);
  const PackageData bare2(nullptr, nullptr, nullptr);
  EXPECT_TRUE(bare1.Equals(bare2));
}

TEST(RecordsTest, PartsAreSharedReferences) {
  auto unitBuilder = UnitBuilder().WithTop(9);
  const auto unit = unitBuilder.Build();
  // Building twice hands out the same unit, so two independent units need two builders.
  EXPECT_EQ(unitBuilder.Build(), unit);  // the builder's own part, not a copy

  const std::shared_ptr<PackageData> first = PackageDataBuilder().SetUnit(unit);
  const std::shared_ptr<PackageData> second = PackageDataBuilder().SetUnit(unit);
  EXPECT_NE(first, second);
  // Parts that were never set stay null. The builder does not fill in the defaults that
  // PackageData() has.
  EXPECT_EQ(first->item_character, nullptr);
  EXPECT_EQ(first->item_accessory, nullptr);
  // Both records point to one unit, so a write through the first is seen through the second.
  first->item_unit->legType = CHARACTER_LEG_TYPE::LONG;
  EXPECT_EQ(second->item_unit->legType, CHARACTER_LEG_TYPE::LONG);

  // Converting to a plain record takes over the pointer, not a copy of the unit, so this record
  // shares it too.
  const PackageData byValue = PackageDataBuilder().SetUnit(unit);
  EXPECT_EQ(byValue.item_unit, unit);
}

TEST(RecordsTest, BuildersSetEveryField) {
  const auto c = CharacterBuilder()
                     .WithPackageName("Preset_09")
                     .WithType(PACKAGE_TYPE::PRESET)
                     .WithMotion(4)
                     .WithFingerPrint(2)
                     .Build();
  EXPECT_TRUE(c->Equals(PackageData_Character("Preset_09", PACKAGE_TYPE::PRESET, 4, 2)));

  const auto u = UnitBuilder().WithSkin(4).WithHair(12).WithTop(20).WithBottom(3).WithLeg(
      CHARACTER_LEG_TYPE::LONG);
  // The four numbers differ from each other and from the defaults, so a setter that writes to the
  // wrong field or to none is caught.
  const PackageData_Unit expectedUnit{4, 12, 20, 3, CHARACTER_LEG_TYPE::LONG};
  EXPECT_TRUE(u.Build()->Equals(expectedUnit));

  const auto a = AccessoryBuilder().WithMus(3).WithBag(2).WithHat(11).WithEyeWear(10).WithNeck(6);
  const PackageData_Accessory expectedAccessory{3, 2, 11, 10, 6};
  EXPECT_TRUE(a.Build()->Equals(expectedAccessory));
}

TEST(RecordsTest, CriminalPrintsMemberNames) {
  PackageData_Criminal c;
  c.topNumber = 7;
  c.legType = CHARACTER_LEG_TYPE::SHORT;
  c.accessoryParts = ACCESSORY_PARTS::HAT;
  c.accessoryNumber = 4;
  c.fingerPrintNumber = 2;
  // The match is exact: enum values appear by name, and the last label begins in lower case.
  EXPECT_EQ(c.ToString(),
            "Criminal TopNumber = 7, LegType = SHORT, AccessoryParts = HAT, AccessoryNumber = 4, "
            "fingerPrintNumber = 2");
  // A blank criminal record starts with zeros, LONG and MUS, unlike a default unit, whose leg is
  // MID.
  EXPECT_EQ(PackageData_Criminal().ToString(),
            "Criminal TopNumber = 0, LegType = LONG, AccessoryParts = MUS, AccessoryNumber = 0, "
            "fingerPrintNumber = 0");
}

TEST(RecordsTest, LegTypeDrawIsUniform) {
  engine::Random::InitState(3);
  std::map<CHARACTER_LEG_TYPE, int> counts;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) ++counts[RandomManager::RandomEnumValue<CHARACTER_LEG_TYPE>()];
  // A leg that was never drawn has no map entry, and the loop below would pass over it unnoticed.
  ASSERT_EQ(counts.size(), 3u);
  // Each share may be off by 0.02, so of 30000 draws a leg must get roughly 9400 to 10600, around
  // an expected 10000.
  for (const auto& [leg, n] : counts)
    EXPECT_NEAR(n / double(draws), 1.0 / 3.0, 0.02) << ToString(leg);
}

}  // namespace
