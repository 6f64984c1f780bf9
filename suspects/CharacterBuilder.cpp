/*
 * The setters write into the part that Build() shares, so they chain in any order, the last value
 * for a field wins, and fields not set keep the part's defaults.
 */
#include "suspects/CharacterBuilder.h"

#include <utility>

CharacterBuilder& CharacterBuilder::WithPackageName(std::string name) {
  character_->packageName = std::move(name);
  return *this;
}

CharacterBuilder& CharacterBuilder::WithType(PACKAGE_TYPE type) {
  character_->type = type;
  return *this;
}

CharacterBuilder& CharacterBuilder::WithMotion(int number) {
  character_->motionNumber = number;
  return *this;
}

CharacterBuilder& CharacterBuilder::WithFingerPrint(int number) {
  character_->fingerPrintNumber = number;
  return *this;
}
