/*
 * Makes suspect records from fixed looks, from the criminal's clues or at random, and keeps the
 * list of presets that a line-up starts from. The static Create functions only build and return a
 * record, while the Add methods append one to presets. CharacterManager then puts those same
 * objects into its line-up, so its redraws show up here too.
 */
#include "suspects/PackageDataPreset.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "foundation/RandomManager.h"
#include "suspects/AccessoryBuilder.h"
#include "suspects/CharacterBuilder.h"
#include "suspects/PackageDataBuilder.h"
#include "suspects/UnitBuilder.h"

namespace {

// Filled by position in the calls below, so the member order fixes what each number means: the
// first five go to the motion and the unit, the last five to the accessory slots.
struct PresetLook {
  const char* name;
  int motion, skin, hair, top, bottom;
  int mus, bag, hat, eyeWear, neck;
};

// Leg length and fingerprint are not part of a preset: every generation draws them anew.
std::shared_ptr<PackageData> MakePreset(const PresetLook& p) {
  return PackageDataBuilder()
      .SetCharacter(CharacterBuilder()
                        .WithPackageName(p.name)
                        .WithType(PACKAGE_TYPE::PRESET)
                        .WithMotion(p.motion)
                        .Build())
      .SetUnit(UnitBuilder()
                   .WithSkin(p.skin)
                   .WithHair(p.hair)
                   .WithTop(p.top)
                   .WithBottom(p.bottom)
                   .Build())
      .SetAccessory(AccessoryBuilder()
                        .WithMus(p.mus)
                        .WithBag(p.bag)
                        .WithHat(p.hat)
                        .WithEyeWear(p.eyeWear)
                        .WithNeck(p.neck)
                        .Build());
}

}  // namespace

// Read by position: motion 3, skin 3, hair 1, top 12, bottom 1, then mus 3, bag 0, hat 4, eyeWear
// 10, neck 3.
std::shared_ptr<PackageData> PackageDataPreset::CreatePreset_01() {
  return MakePreset({"Preset_01", 3, 3, 1, 12, 1, 3, 0, 4, 10, 3});
}

std::shared_ptr<PackageData> PackageDataPreset::CreatePreset_02() {
  return MakePreset({"Preset_02", 4, 2, 5, 10, 3, 0, 2, 8, 3, 0});
}

std::shared_ptr<PackageData> PackageDataPreset::CreatePreset_03() {
  return MakePreset({"Preset_03", 2, 2, 10, 6, 2, 0, 2, 7, 1, 0});
}

std::shared_ptr<PackageData> PackageDataPreset::CreatePreset_04() {
  return MakePreset({"Preset_04", 3, 4, 3, 1, 1, 0, 0, 0, 6, 0});
}

std::shared_ptr<PackageData> PackageDataPreset::CreatePreset_05() {
  return MakePreset({"Preset_05", 1, 1, 8, 3, 1, 0, 1, 4, 0, 0});
}

std::shared_ptr<PackageData> PackageDataPreset::CreateCriminal(
    const PackageData_Criminal& criminal) {
  // Draw order matters for replays: character, unit, then the slots in slot order.
  auto character = CharacterBuilder()
                       .WithPackageName("Criminal")
                       .WithType(PACKAGE_TYPE::NORMAL)
                       .WithMotion(engine::Random::Range(1, 5))
                       .WithFingerPrint(criminal.fingerPrintNumber)
                       .Build();
  // Top and leg copy the clues and the rest is drawn. Range leaves out its upper bound, so
  // Range(1, 13) gives hair 1 to 12, the same span as RangeInclusive(1, 12) in the random fill.
  UnitBuilder unit;
  unit.WithSkin(engine::Random::Range(1, 5));
  unit.WithHair(engine::Random::Range(1, 13));
  unit.WithTop(criminal.topNumber);
  unit.WithBottom(engine::Random::Range(1, 4));
  unit.WithLeg(criminal.legType);
  auto accessory = std::make_shared<PackageData_Accessory>();
  for (ACCESSORY_PARTS slot : kAccessorySlots) {
    // The clue's slot takes the criminal's number; with the top, leg and fingerprint copied above,
    // the record passes all four match tests.
    accessory->Set(slot, slot == criminal.accessoryParts
                             ? criminal.accessoryNumber
                             : RandomManager::Random(AccessorySlotSize(slot)));
  }
  return std::make_shared<PackageData>(character, unit.Build(), accessory);
}

// Drawn without looking at the criminal, so the record can match clues by chance. When used as a
// preset, its leg and fingerprint are drawn again by AddPresetData.
std::shared_ptr<PackageData> PackageDataPreset::CreateRandom() {
  CharacterBuilder character;
  character.WithPackageName("Random").WithType(PACKAGE_TYPE::NORMAL);
  character.WithMotion(engine::Random::Range(1, 5));
  character.WithFingerPrint(engine::Random::Range(1, 3));
  UnitBuilder unit;
  unit.WithSkin(engine::Random::Range(1, 5));
  unit.WithHair(engine::Random::Range(1, 13));
  unit.WithTop(engine::Random::Range(1, 21));
  unit.WithBottom(engine::Random::Range(1, 4));
  unit.WithLeg(RandomManager::RandomEnumValue<CHARACTER_LEG_TYPE>());
  auto accessory = std::make_shared<PackageData_Accessory>();
  for (ACCESSORY_PARTS slot : kAccessorySlots) {
    accessory->Set(slot, RandomManager::Random(AccessorySlotSize(slot)));
  }
  return std::make_shared<PackageData>(character.Build(), unit.Build(), accessory);
}

std::shared_ptr<PackageData> PackageDataPreset::CreateDefault() {
  return std::make_shared<PackageData>();
}

PD_COMPONENT(PackageDataPreset);

void PackageDataPreset::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
}

// Numbers outside 1 to 5 add nothing. The same number given twice adds two separate records, and
// both count toward the twelve seats.
void PackageDataPreset::AddPreset(int number) {
  switch (number) {
    case 1:
      presets.push_back(CreatePreset_01());
      break;
    case 2:
      presets.push_back(CreatePreset_02());
      break;
    case 3:
      presets.push_back(CreatePreset_03());
      break;
    case 4:
      presets.push_back(CreatePreset_04());
      break;
    case 5:
      presets.push_back(CreatePreset_05());
      break;
    default:
      break;
  }
}

void PackageDataPreset::AddDefaultPreset() {
  presets.push_back(CreateDefault());
}

void PackageDataPreset::AddRandomPreset() {
  presets.push_back(CreateRandom());
}

// Drops only the holder's pointers; presets already in a line-up live on there until the next
// generation clears it.
void PackageDataPreset::Cleanup() {
  presets.clear();
}
