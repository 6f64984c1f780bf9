#include "framework/analytics/DataTypeUtils.h"

#include <array>
#include <cstdint>

bool DataTypeUtils::IsNumbericType(std::type_index type) {
  // long and long long are both 64 bits here but distinct types; either may hold a count.
  static const std::array<std::type_index, 10> numeric{
      typeid(std::int64_t),       typeid(long long),    typeid(std::uint64_t),
      typeid(unsigned long long), typeid(std::int32_t), typeid(std::uint32_t),
      typeid(std::uint8_t),       typeid(std::int8_t),  typeid(std::int16_t),
      typeid(std::uint16_t)};
  for (const auto& t : numeric)
    if (CmpType(type, t)) return true;
  return false;
}

bool DataTypeUtils::IsPrecisionType(std::type_index type) {
  return CmpType(type, typeid(double)) || CmpType(type, typeid(float));
}
