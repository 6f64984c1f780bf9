#pragma once
#include <cstddef>
#include <string>

#include "suspects/PackageEnums.h"

// Who a suspect is: label, origin, idle motion and fingerprint.
struct PackageData_Character {
  std::string packageName;
  PACKAGE_TYPE type = PACKAGE_TYPE::NONE;
  int motionNumber = 1;
  int fingerPrintNumber = 1;

  PackageData_Character() = default;
  PackageData_Character(std::string packageName, PACKAGE_TYPE type, int motionNumber,
                        int fingerPrintNumber);

  bool Equals(const PackageData_Character& rhs) const;
  // Identity, not the fields: equal records stay distinct entries in hashed collections.
  std::size_t GetHashCode() const;

  template <class V>
  void Fields(V& v) {
    v("packageName", packageName);
    v("type", type);
    v("motionNumber", motionNumber);
    v("fingerPrintNumber", fingerPrintNumber);
  }
};
