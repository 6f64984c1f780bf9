/*
 * Looks up texts in a JSON table that is loaded on first use and kept. Text goes through
 * CurrentLanguage, which checks the device's language against the table until SetCurrentLanguage
 * has stored a choice.
 */
#include "platform/TermTableLocalization.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace platform {

const nlohmann::json& TermTableLocalization::Table() {
  if (table_) return *table_;
  // Set before loading, so a missing or malformed table leaves an empty object: the error is
  // logged once and the load is not tried again.
  table_ = nlohmann::json::object();
  auto text = engine::Resources::Load<engine::TextAsset>(kTablePath);
  if (!text) {
    engine::Log::Error(std::string("[Error] No localisation table at ") + kTablePath);
    return *table_;
  }
  // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
  auto parsed = nlohmann::json::parse(text->text, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("terms") || !parsed["terms"].is_object()) {
    engine::Log::Error(std::string("[Error] The localisation table ") + kTablePath +
                       " is not an object with \"terms\"; texts stay empty");
    return *table_;
  }
  table_ = std::move(parsed);
  return *table_;
}

bool TermTableLocalization::HasLanguage(const std::string& code) {
  const auto& t = Table();
  auto it = t.find("languages");
  // Without a language list only "en" is accepted.
  if (it == t.end() || !it->is_array()) return code == "en";
  return std::any_of(it->begin(), it->end(),
                     [&](const nlohmann::json& l) { return l.is_string() && l == code; });
}

std::string TermTableLocalization::CurrentLanguage() {
  if (language_) return *language_;
  const std::string device = engine_.device().language;
  return HasLanguage(device) ? device : "en";
}

bool TermTableLocalization::SetCurrentLanguage(const std::string& code) {
  if (!HasLanguage(code)) {
    engine::Log::Warning("[Debug] The localisation table has no language '" + code + "'");
    return false;
  }
  language_ = code;
  return true;
}

std::string TermTableLocalization::Text(const std::string& term) {
  const auto& t = Table();
  const std::string lang = CurrentLanguage();
  if (auto terms = t.find("terms"); terms != t.end() && terms->is_object()) {
    if (auto entry = terms->find(term); entry != terms->end() && entry->is_object()) {
      // A language entry that is not a string counts as missing, so the lookup goes on to English.
      for (const std::string& l : {lang, std::string("en")})
        if (auto text = entry->find(l); text != entry->end() && text->is_string())
          return text->get<std::string>();
    }
  }
  // insert reports true only the first time, so a term looked up every frame is logged once.
  if (reported_.insert(term).second)
    engine::Log::Warning("[Debug] No text for the term '" + term + "'");
  return {};
}

}  // namespace platform
