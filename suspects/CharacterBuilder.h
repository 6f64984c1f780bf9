#pragma once
#include <memory>
#include <string>

#include "suspects/PackageData_Character.h"

// Fluent set-up of one character part. Build() hands out the builder's own part, not a copy.
class CharacterBuilder {
 public:
  CharacterBuilder& WithPackageName(std::string name);
  CharacterBuilder& WithType(PACKAGE_TYPE type);
  CharacterBuilder& WithMotion(int number);
  CharacterBuilder& WithFingerPrint(int number);
  std::shared_ptr<PackageData_Character> Build() const { return character_; }

 private:
  std::shared_ptr<PackageData_Character> character_ = std::make_shared<PackageData_Character>();
};
