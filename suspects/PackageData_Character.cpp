/*
 * Builds and compares identity records: Equals looks at all four fields, while the hash takes the
 * object's address.
 */
#include "suspects/PackageData_Character.h"

#include <functional>
#include <utility>

// In packageName(std::move(packageName)) the outer name is the member and the inner one the
// parameter, taken by value so that a temporary is moved, not copied.
PackageData_Character::PackageData_Character(std::string packageName, PACKAGE_TYPE type,
                                             int motionNumber, int fingerPrintNumber)
    : packageName(std::move(packageName)),
      type(type),
      motionNumber(motionNumber),
      fingerPrintNumber(fingerPrintNumber) {}

bool PackageData_Character::Equals(const PackageData_Character& rhs) const {
  return packageName == rhs.packageName && type == rhs.type && motionNumber == rhs.motionNumber &&
         fingerPrintNumber == rhs.fingerPrintNumber;
}

std::size_t PackageData_Character::GetHashCode() const {
  return std::hash<const void*>{}(this);
}
