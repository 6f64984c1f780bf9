#pragma once
#include <cstddef>

#include "suspects/PackageEnums.h"

// What a suspect wears: one item number per slot, 0 for nothing.
struct PackageData_Accessory {
  int musNumber = 0;
  int bagNumber = 0;
  int hatNumber = 0;
  int eyeWearNumber = 0;
  int neckNumber = 0;

  // The number in one slot; the clue queries and the generator address slots this way.
  int Get(ACCESSORY_PARTS slot) const;
  void Set(ACCESSORY_PARTS slot, int number);

  bool IsEmpty() const;
  bool Equals(const PackageData_Accessory& rhs) const;
  // Identity, not the fields.
  std::size_t GetHashCode() const;

  template <class V>
  void Fields(V& v) {
    v("musNumber", musNumber);
    v("bagNumber", bagNumber);
    v("hatNumber", hatNumber);
    v("eyeWearNumber", eyeWearNumber);
    v("neckNumber", neckNumber);
  }

 private:
  // Shared by the const and non-const accessors.
  template <class Self>
  static auto& Slot(Self& self, ACCESSORY_PARTS slot);
};
