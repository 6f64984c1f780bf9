#pragma once
#include <string>

// The account service's numeric error codes.
struct ErrorCode {
  static constexpr int HTTP_BAD_REQUEST = 40001;
  static constexpr int HTTP_UNAUTHORIZED = 40002;
  static constexpr int HTTP_REQUEST_TIMEOUT = 40005;
  static constexpr int SERVER_ERROR = 40006;
  static constexpr int NOT_CONNECTED_TO_INTERNET = 40007;
  static constexpr int ZID_AccessToken_Fresh_FAIL = 50002;
  static constexpr int EngineCommonError = 90000;
  static constexpr int UnkownError = 99999;
};

// For diagnostics: the name of an error code.
class ErrorConverter {
 public:
  // Logs the code; a code outside the list reads "UnkownError".
  static std::string GetErrorMessage(int code);
};
