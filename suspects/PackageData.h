#pragma once
#include <cstddef>
#include <memory>

#include "suspects/PackageData_Accessory.h"
#include "suspects/PackageData_Character.h"
#include "suspects/PackageData_Unit.h"

// One suspect. The parts are shared: a preset's parts are the same objects in the preset
// holder and in the line-up, so redrawing a preset's leg shows up in both.
struct PackageData {
  std::shared_ptr<PackageData_Character> item_character;
  std::shared_ptr<PackageData_Unit> item_unit;
  std::shared_ptr<PackageData_Accessory> item_accessory;

  // Three fresh default parts.
  PackageData();
  PackageData(std::shared_ptr<PackageData_Character> character,
              std::shared_ptr<PackageData_Unit> unit,
              std::shared_ptr<PackageData_Accessory> accessory);

  // True when nothing is worn; a record without an accessory part wears nothing either.
  bool IsEmptyAccessory() const;

  // Part by part: two missing parts are equal, one missing part is not.
  bool Equals(const PackageData& rhs) const;
  // Identity, not the fields.
  std::size_t GetHashCode() const;

  template <class V>
  void Fields(V& v) {
    v("item_character", item_character);
    v("item_unit", item_unit);
    v("item_accessory", item_accessory);
  }
};
