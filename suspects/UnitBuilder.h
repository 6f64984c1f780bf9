#pragma once
#include <memory>

#include "suspects/PackageData_Unit.h"

// Fluent set-up of one unit part. Build() hands out the builder's own part, not a copy.
class UnitBuilder {
 public:
  UnitBuilder& WithSkin(int number);
  UnitBuilder& WithHair(int number);
  UnitBuilder& WithTop(int number);
  UnitBuilder& WithBottom(int number);
  UnitBuilder& WithLeg(CHARACTER_LEG_TYPE type);
  std::shared_ptr<PackageData_Unit> Build() const { return unit_; }

 private:
  std::shared_ptr<PackageData_Unit> unit_ = std::make_shared<PackageData_Unit>();
};
