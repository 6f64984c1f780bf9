/*
 * Collects up to three part pointers and copies them into a record at conversion. The builder
 * keeps its own pointers, so converting twice gives two records that share parts, and a change to
 * a part shows in both.
 */
#include "suspects/PackageDataBuilder.h"

#include <utility>

PackageDataBuilder& PackageDataBuilder::SetCharacter(
    std::shared_ptr<PackageData_Character> character) {
  character_ = std::move(character);
  return *this;
}

PackageDataBuilder& PackageDataBuilder::SetUnit(std::shared_ptr<PackageData_Unit> unit) {
  unit_ = std::move(unit);
  return *this;
}

PackageDataBuilder& PackageDataBuilder::SetAccessory(
    std::shared_ptr<PackageData_Accessory> accessory) {
  accessory_ = std::move(accessory);
  return *this;
}

PackageDataBuilder::operator std::shared_ptr<PackageData>() const {
  return std::make_shared<PackageData>(character_, unit_, accessory_);
}

PackageDataBuilder::operator PackageData() const {
  return PackageData(character_, unit_, accessory_);
}
