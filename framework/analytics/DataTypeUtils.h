#pragma once
#include <typeindex>

// Type tests used when boxed values become typed analytics parameters.
class DataTypeUtils {
 public:
  static bool CmpType(std::type_index a, std::type_index b) { return a == b; }
  // The sized integer types, signed and unsigned.
  static bool IsNumbericType(std::type_index type);
  // float and double.
  static bool IsPrecisionType(std::type_index type);
};
