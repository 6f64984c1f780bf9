#pragma once
#include <optional>
#include <string>

#include "engine/Application.h"

// The two-letter code of each engine system language.
class LanguageCode {
 public:
  // None for Serbo-Croatian, "unknown" and anything outside the enumeration.
  static std::optional<std::string> GetCode(engine::SystemLanguage language);
};
