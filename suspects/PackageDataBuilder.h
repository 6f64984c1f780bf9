#pragma once
#include <memory>

#include "suspects/PackageData.h"

// Puts already built parts together. Unlike PackageData(), a part that is never set stays null.
class PackageDataBuilder {
 public:
  PackageDataBuilder& SetCharacter(std::shared_ptr<PackageData_Character> character);
  PackageDataBuilder& SetUnit(std::shared_ptr<PackageData_Unit> unit);
  PackageDataBuilder& SetAccessory(std::shared_ptr<PackageData_Accessory> accessory);

  // Each conversion makes a new record holding the same part objects.
  operator std::shared_ptr<PackageData>() const;
  operator PackageData() const;

 private:
  std::shared_ptr<PackageData_Character> character_;
  std::shared_ptr<PackageData_Unit> unit_;
  std::shared_ptr<PackageData_Accessory> accessory_;
};
