#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"

// The contents language: the language the game's content is shown in, chosen from a fixed
// list on first use and kept in the local settings store ("contentsLanguage").
class QmLanguageManager {
 public:
  static constexpr engine::SystemLanguage defaltLanguage = engine::SystemLanguage::English;
  static inline const std::vector<engine::SystemLanguage> usableLanguages{
      engine::SystemLanguage::Korean,
      engine::SystemLanguage::English,
      engine::SystemLanguage::Chinese,
      engine::SystemLanguage::ChineseSimplified,
      engine::SystemLanguage::ChineseTraditional,
      engine::SystemLanguage::Japanese,
      engine::SystemLanguage::Spanish,
      engine::SystemLanguage::Portuguese,
      engine::SystemLanguage::Russian};
  // Filled only by the setter.
  static inline std::optional<engine::SystemLanguage> contentslLanguage;

  static constexpr const char* kStoreKey = "contentsLanguage";
  static constexpr int kAbsent = -999;

  static engine::SystemLanguage ContentsLanguage();
  static void SetContentsLanguage(engine::SystemLanguage value);

  static std::string GetLanguageCode(engine::SystemLanguage language);
  static bool IsUsableLanguage(engine::SystemLanguage language);
};
