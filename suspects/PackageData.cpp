/*
 * A record is three shared parts, each of which may be null: the default constructor makes all
 * three, while the other keeps the pointers it is given, nulls included.
 */
#include "suspects/PackageData.h"

#include <functional>
#include <utility>

#include "suspects/RefEquals.h"

PackageData::PackageData()
    : item_character(std::make_shared<PackageData_Character>()),
      item_unit(std::make_shared<PackageData_Unit>()),
      item_accessory(std::make_shared<PackageData_Accessory>()) {}

PackageData::PackageData(std::shared_ptr<PackageData_Character> character,
                         std::shared_ptr<PackageData_Unit> unit,
                         std::shared_ptr<PackageData_Accessory> accessory)
    : item_character(std::move(character)),
      item_unit(std::move(unit)),
      item_accessory(std::move(accessory)) {}

bool PackageData::IsEmptyAccessory() const {
  return item_accessory == nullptr || item_accessory->IsEmpty();
}

bool PackageData::Equals(const PackageData& rhs) const {
  return RefEquals(item_character, rhs.item_character) && RefEquals(item_unit, rhs.item_unit) &&
         RefEquals(item_accessory, rhs.item_accessory);
}

// Hashes the address, so a copy of a record gets a different hash even though Equals holds between
// the two.
std::size_t PackageData::GetHashCode() const {
  return std::hash<const void*>{}(this);
}
