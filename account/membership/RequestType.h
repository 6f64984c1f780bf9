#pragma once
#include <cstdint>

// What a status answer of the account plug-in reports. Other values belong to the plug-in.
enum class RequestType : int32_t {
  UNKNOWN = -1,
  USER_CANCLE = 2,
  CHECK_GEOIP = 3,
  CHECK_AUTHORIZED = 4,
  SIGN_UP = 5,
  SIGN_IN = 6,
  SIGN_OUT = 7,
  MY_INFO = 8,
};
