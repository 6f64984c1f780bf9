/*
 * Turns a numeric account error into the name of its constant for diagnostics. The number is
 * logged before the lookup, so codes that share the default text can still be told apart in the
 * log.
 */
#include "account/membership/ErrorCode.h"

#include "engine/Log.h"

std::string ErrorConverter::GetErrorMessage(int code) {
  engine::Log::Info("GetErrorMessage : " + std::to_string(code));
  switch (code) {
    case ErrorCode::HTTP_BAD_REQUEST:
      return "HTTP_BAD_REQUEST";
    case ErrorCode::HTTP_UNAUTHORIZED:
      return "HTTP_UNAUTHORIZED";
    case ErrorCode::HTTP_REQUEST_TIMEOUT:
      return "HTTP_REQUEST_TIMEOUT";
    case ErrorCode::SERVER_ERROR:
      return "SERVER_ERROR";
    case ErrorCode::NOT_CONNECTED_TO_INTERNET:
      return "NOT_CONNECTED_TO_INTERNET";
    case ErrorCode::ZID_AccessToken_Fresh_FAIL:
      return "ZID_AccessToken_Fresh_FAIL";
    case ErrorCode::EngineCommonError:
      return "EngineCommonError";
    // UnkownError's own value, 99999, lands here together with unlisted codes such as 40003.
    default:
      return "UnkownError";
  }
}
