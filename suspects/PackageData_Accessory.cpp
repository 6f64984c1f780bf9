/*
 * Reads, writes and compares the five item numbers of an accessory record. Get and Set both go
 * through Slot, so the mapping from slot to field stands in one switch.
 */
#include "suspects/PackageData_Accessory.h"

#include <functional>
#include <stdexcept>

// The return type becomes const int& for a const record and int& otherwise, so Get cannot write
// and Set can.
template <class Self>
auto& PackageData_Accessory::Slot(Self& self, ACCESSORY_PARTS slot) {
  switch (slot) {
    case ACCESSORY_PARTS::MUS:
      return self.musNumber;
    case ACCESSORY_PARTS::BAG:
      return self.bagNumber;
    case ACCESSORY_PARTS::HAT:
      return self.hatNumber;
    case ACCESSORY_PARTS::EYEWEAR:
      return self.eyeWearNumber;
    case ACCESSORY_PARTS::NECK:
      return self.neckNumber;
  }
  // Reached only by a value outside the five enumerators, for example one cast from an int.
  throw std::out_of_range("unknown accessory slot " + ToString(slot));
}

int PackageData_Accessory::Get(ACCESSORY_PARTS slot) const {
  return Slot(*this, slot);
}

void PackageData_Accessory::Set(ACCESSORY_PARTS slot, int number) {
  Slot(*this, slot) = number;
}

bool PackageData_Accessory::IsEmpty() const {
  return musNumber == 0 && bagNumber == 0 && hatNumber == 0 && eyeWearNumber == 0 &&
         neckNumber == 0;
}

bool PackageData_Accessory::Equals(const PackageData_Accessory& rhs) const {
  return musNumber == rhs.musNumber && bagNumber == rhs.bagNumber && hatNumber == rhs.hatNumber &&
         eyeWearNumber == rhs.eyeWearNumber && neckNumber == rhs.neckNumber;
}

std::size_t PackageData_Accessory::GetHashCode() const {
  return std::hash<const void*>{}(this);
}
