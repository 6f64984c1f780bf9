#pragma once
#include <string>

namespace platform {

// The localisation package: the text of a term in the current localisation language.
class ILocalization {
 public:
  virtual ~ILocalization() = default;
  // Empty, with a log line, for a term the table lacks.
  virtual std::string Text(const std::string& term) = 0;
  virtual std::string CurrentLanguage() = 0;  // two-letter code
  // False for a language the table does not have; the current one then stays.
  virtual bool SetCurrentLanguage(const std::string& code) = 0;
};

}  // namespace platform
