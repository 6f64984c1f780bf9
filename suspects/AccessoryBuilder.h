#pragma once
#include <memory>

#include "suspects/PackageData_Accessory.h"

// Fluent set-up of one accessory part. Build() hands out the builder's own part, not a copy.
class AccessoryBuilder {
 public:
  AccessoryBuilder& WithMus(int number);
  AccessoryBuilder& WithBag(int number);
  AccessoryBuilder& WithHat(int number);
  AccessoryBuilder& WithEyeWear(int number);
  AccessoryBuilder& WithNeck(int number);
  std::shared_ptr<PackageData_Accessory> Build() const { return accessory_; }

 private:
  std::shared_ptr<PackageData_Accessory> accessory_ = std::make_shared<PackageData_Accessory>();
};
