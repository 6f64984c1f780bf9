#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "account/membership/RequestType.h"

// The answer of the six user-page calls. Made only by parsing an answer's value.
class ZIDCallbackResult {
 public:
  bool Success() const { return success; }
  const std::string& AccessToken() const { return accessToken; }
  const std::string& ResponseText() const { return responseText; }
  const std::string& Error() const { return error; }

  // Throws nlohmann::json::exception when `valueText` is not JSON.
  static ZIDCallbackResult FromJson(const std::string& valueText);

 private:
  bool success = false;
  std::string accessToken;
  std::string responseText;
  std::string error;
};

// The answer of the country check.
class ZIDCheckGeoIPCallbackResult {
 public:
  bool Available() const { return available; }
  const std::string& CountryCode() const { return countryCode; }
  const std::string& Exception() const { return error; }

  static ZIDCheckGeoIPCallbackResult FromJson(const std::string& valueText);

 private:
  bool available = false;
  std::string countryCode;
  std::string error;
};

// The answer of the plug-in's parental gate.
class BooleanResultData {
 public:
  bool Result() const { return result; }
  void Result(bool v) { result = v; }
  const std::string& Identifier() const { return identifier; }
  void Identifier(std::string v) { identifier = std::move(v); }

 private:
  bool result = false;
  std::string identifier = "identifier";
};

// The answer of the log-out confirmation.
class StatusResultData {
 public:
  RequestType Status() const { return status; }
  void Status(RequestType v) { status = v; }
  const std::string& Identifier() const { return identifier; }
  void Identifier(std::string v) { identifier = std::move(v); }

 private:
  RequestType status = RequestType::UNKNOWN;
  std::string identifier = "identifier";
};

// The envelope of an answer: the caller's identifier and the answer's own JSON as text.
struct CallbackPayload {
  std::optional<std::string> identifier;
  std::string value;

  // Throws nlohmann::json::exception when `text` is not JSON.
  static CallbackPayload FromJson(const std::string& text);
};
