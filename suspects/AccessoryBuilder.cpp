/*
 * Each setter writes one number straight into the shared part and returns the builder for
 * chaining, so a setter called after Build() still changes the part already handed out.
 */
#include "suspects/AccessoryBuilder.h"

AccessoryBuilder& AccessoryBuilder::WithMus(int number) {
  accessory_->musNumber = number;
  return *this;
}

AccessoryBuilder& AccessoryBuilder::WithBag(int number) {
  accessory_->bagNumber = number;
  return *this;
}

AccessoryBuilder& AccessoryBuilder::WithHat(int number) {
  accessory_->hatNumber = number;
  return *this;
}

AccessoryBuilder& AccessoryBuilder::WithEyeWear(int number) {
  accessory_->eyeWearNumber = number;
  return *this;
}

AccessoryBuilder& AccessoryBuilder::WithNeck(int number) {
  accessory_->neckNumber = number;
  return *this;
}
