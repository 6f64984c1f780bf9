/*
 * Each With call writes one value, unchecked, into the shared part and returns the builder for
 * chaining; a call after Build() also changes the part already handed out.
 */
#include "suspects/UnitBuilder.h"

UnitBuilder& UnitBuilder::WithSkin(int number) {
  unit_->skinNumber = number;
  return *this;
}

UnitBuilder& UnitBuilder::WithHair(int number) {
  unit_->hairNumber = number;
  return *this;
}

UnitBuilder& UnitBuilder::WithTop(int number) {
  unit_->topNumber = number;
  return *this;
}

UnitBuilder& UnitBuilder::WithBottom(int number) {
  unit_->bottomNumber = number;
  return *this;
}

UnitBuilder& UnitBuilder::WithLeg(CHARACTER_LEG_TYPE type) {
  unit_->legType = type;
  return *this;
}
