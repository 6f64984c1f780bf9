#pragma once

// The key names of the account plug-in's answers.
struct JsonConstant {
  static constexpr const char* JSON_VALUE = "value";
  static constexpr const char* JSON_IDENTIFIER = "identifier";
  static constexpr const char* JSON_RESULT = "result";
  static constexpr const char* JSON_STATUS = "status";
};
