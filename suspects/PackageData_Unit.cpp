/*
 * Compares two body records field by field, leg type included, but hashes by address, so equal
 * records can have different hashes.
 */
#include "suspects/PackageData_Unit.h"

#include <functional>

bool PackageData_Unit::Equals(const PackageData_Unit& rhs) const {
  return skinNumber == rhs.skinNumber && hairNumber == rhs.hairNumber &&
         topNumber == rhs.topNumber && bottomNumber == rhs.bottomNumber && legType == rhs.legType;
}

std::size_t PackageData_Unit::GetHashCode() const {
  return std::hash<const void*>{}(this);
}
