#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "platform/ILocalization.h"

namespace platform {

// The localisation table shipped with the content ("Localization/terms": the languages and,
// per term, its text in each). The current language starts as the device's, or English
// when the table lacks it. A term missing in the current language falls back to English.
class TermTableLocalization : public ILocalization {
 public:
  static constexpr const char* kTablePath = "Localization/terms";

  explicit TermTableLocalization(engine::Engine& engine) : engine_(engine) {}

  std::string Text(const std::string& term) override;
  std::string CurrentLanguage() override;
  bool SetCurrentLanguage(const std::string& code) override;

 private:
  const nlohmann::json& Table();
  bool HasLanguage(const std::string& code);

  engine::Engine& engine_;
  std::optional<nlohmann::json> table_;
  std::optional<std::string> language_;
  std::set<std::string> reported_;
};

}  // namespace platform
