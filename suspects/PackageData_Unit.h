#pragma once
#include <cstddef>

#include "suspects/PackageEnums.h"

// What a suspect's body looks like; numbers are 1-based catalogue entries.
struct PackageData_Unit {
  int skinNumber = 1;
  int hairNumber = 3;
  int topNumber = 1;
  int bottomNumber = 1;
  CHARACTER_LEG_TYPE legType = CHARACTER_LEG_TYPE::MID;

  bool Equals(const PackageData_Unit& rhs) const;
  // Identity, not the fields.
  std::size_t GetHashCode() const;

  template <class V>
  void Fields(V& v) {
    v("skinNumber", skinNumber);
    v("hairNumber", hairNumber);
    v("topNumber", topNumber);
    v("bottomNumber", bottomNumber);
    v("legType", legType);
  }
};
