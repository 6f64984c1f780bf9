/*
 * Maps an engine language to its code by a linear search through a constant table; a language
 * without a code yields an empty optional, and callers choose their own fallback.
 */
#include "framework/native/LanguageCode.h"

#include <array>
#include <utility>

std::optional<std::string> LanguageCode::GetCode(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  // The count has to follow the rows: too many rows do not compile, and too few leave zeroed pairs
  // at the end. The three Chinese entries share "zh", which other code uses to recognise them as
  // one language.
  static constexpr std::array<std::pair<L, const char*>, 42> kCodes{{
      {L::Afrikaans, "af"},
      {L::Arabic, "ar"},
      {L::Basque, "eu"},
      {L::Belarusian, "be"},
      {L::Bulgarian, "bg"},
      {L::Catalan, "ca"},
      {L::Chinese, "zh"},
      {L::Czech, "cs"},
      {L::Danish, "da"},
      {L::Dutch, "nl"},
      {L::English, "en"},
      {L::Estonian, "et"},
      {L::Faroese, "fo"},
      {L::Finnish, "fi"},
      {L::French, "fr"},
      {L::German, "de"},
      {L::Greek, "el"},
      {L::Hebrew, "he"},
      {L::Hungarian, "hu"},
      {L::Icelandic, "is"},
      {L::Indonesian, "id"},
      {L::Italian, "it"},
      {L::Japanese, "ja"},
      {L::Korean, "ko"},
      {L::Latvian, "lv"},
      {L::Lithuanian, "lt"},
      {L::Norwegian, "no"},
      {L::Polish, "pl"},
      {L::Portuguese, "pt"},
      {L::Romanian, "ro"},
      {L::Russian, "ru"},
      {L::Slovak, "sk"},
      {L::Slovenian, "sl"},
      {L::Spanish, "es"},
      {L::Swedish, "sv"},
      {L::Thai, "th"},
      {L::Turkish, "tr"},
      {L::Ukrainian, "uk"},
      {L::Vietnamese, "vi"},
      {L::ChineseSimplified, "zh"},
      {L::ChineseTraditional, "zh"},
      {L::SerboCroatian, nullptr},
  }};
  // A null code marks a language that is listed but has none, and it must not reach the
  // std::string constructor.
  for (const auto& [l, code] : kCodes)
    if (l == language) return code ? std::optional<std::string>(code) : std::nullopt;
  return std::nullopt;
}
