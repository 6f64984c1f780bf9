/*
 * Settles the contents language in order: the value set during this run, then the stored number,
 * then the system language if it is usable, else the default. Whatever is chosen is written to the
 * store, so later starts find it there. Both ways in fold the Chinese variants before saving.
 */
#include "framework/native/QmLanguageManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/native/LanguageCode.h"

namespace {

// Checks the range of the enumeration, ends included, before a stored number is cast; kAbsent
// (-999) lies outside it, so it cannot be mistaken for a language.
bool IsLanguageNumber(int n) {
  return n >= 0 && n <= static_cast<int>(engine::SystemLanguage::Unknown);
}

// All three Chinese variants are kept as plain Chinese.
engine::SystemLanguage Folded(engine::SystemLanguage l) {
  // An empty optional never equals "zh", so languages without a code come back unchanged.
  return LanguageCode::GetCode(l) == "zh" ? engine::SystemLanguage::Chinese : l;
}

}  // namespace

engine::SystemLanguage QmLanguageManager::ContentsLanguage() {
  if (contentslLanguage) return *contentslLanguage;
  const int stored = engine::Prefs::GetInt(kStoreKey, kAbsent);
  if (stored != kAbsent) {
    if (IsLanguageNumber(stored)) return static_cast<engine::SystemLanguage>(stored);
    engine::Log::Error("[Error] The stored contents language " + std::to_string(stored) +
                       " is no language; choosing it again");
  }
  const engine::SystemLanguage system = engine::Application::systemLanguage();
  const engine::SystemLanguage chosen = IsUsableLanguage(system) ? Folded(system) : defaltLanguage;
  engine::Prefs::SetInt(kStoreKey, static_cast<int>(chosen));
  engine::Prefs::Save();
  return static_cast<engine::SystemLanguage>(engine::Prefs::GetInt(kStoreKey, kAbsent));
}

// A refused value leaves both the store and the cached language as they were; an accepted one goes
// to both in its folded form, so ChineseTraditional reads back as Chinese.
void QmLanguageManager::SetContentsLanguage(engine::SystemLanguage value) {
  if (!IsUsableLanguage(value)) {
    engine::Log::Error(std::string("'") + engine::ToString(value) +
                       "'은 설정할 수 있는 언어가 아닙니다.");
    return;
  }
  const engine::SystemLanguage kept = Folded(value);
  engine::Prefs::SetInt(kStoreKey, static_cast<int>(kept));
  contentslLanguage = kept;
  engine::Prefs::Save();
}

std::string QmLanguageManager::GetLanguageCode(engine::SystemLanguage language) {
  if (language == engine::SystemLanguage::Unknown) language = engine::Application::systemLanguage();
  return LanguageCode::GetCode(language).value_or("en");
}

bool QmLanguageManager::IsUsableLanguage(engine::SystemLanguage language) {
  return std::find(usableLanguages.begin(), usableLanguages.end(), language) !=
         usableLanguages.end();
}
