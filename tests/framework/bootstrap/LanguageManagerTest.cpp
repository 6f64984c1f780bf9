/*
 * Pins down how the content language is chosen, stored and cached, and how languages map to codes.
 * The getter looks at the class-wide cache first, then at the stored number, then at the device,
 * and stores a choice made from the device. Only the setter fills the cache, so tests that write
 * to the store directly can see which source answered.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/native/LanguageCode.h"
#include "tests/support/framework/FrameworkFixture.h"

using engine::Prefs;
using L = engine::SystemLanguage;

class LanguageManagerTest : public FrameworkTest {
 protected:
  // Reads the store without going through the manager, so looking at it does not trigger a choice.
  // The absent mark as default tells "nothing stored" from a real language.
  int Stored() { return Prefs::GetInt(QmLanguageManager::kStoreKey, QmLanguageManager::kAbsent); }
};

TEST_F(LanguageManagerTest, TheFirstRunChoosesFromTheDeviceAndStoresIt) {
  const std::pair<L, L> cases[] = {
      {L::ChineseTraditional, L::Chinese},
      {L::ChineseSimplified, L::Chinese},
      {L::French, L::English},
      {L::Korean, L::Korean},
      {L::Japanese, L::Japanese},
      {L::Russian, L::Russian},
      {L::Unknown, L::English},
  };
  for (const auto& [device, chosen] : cases) {
    SCOPED_TRACE(engine::ToString(device));
    // Class-wide state outlasts a start, so it is cleared for each device to make every row a true
    // first run.
    ResetClassWide();
    Start(Device("XX", "xx", device));
    EXPECT_EQ(Stored(), QmLanguageManager::kAbsent);
    EXPECT_EQ(QmLanguageManager::ContentsLanguage(), chosen);
    EXPECT_EQ(Stored(), static_cast<int>(chosen));
    EXPECT_FALSE(QmLanguageManager::contentslLanguage.has_value());  // the getter never caches
  }
}

TEST_F(LanguageManagerTest, AStoredLanguageWinsOverTheDevice) {
  Start(Device("KR", "ko", L::Korean));
  Prefs::SetInt(QmLanguageManager::kStoreKey, static_cast<int>(L::Japanese));
  EXPECT_EQ(QmLanguageManager::ContentsLanguage(), L::Japanese);

  // A number that names no language is logged, then treated as if nothing were stored: the
  // device's Korean is chosen and overwrites it.
  Prefs::SetInt(QmLanguageManager::kStoreKey, 9999);  // no such language
  EXPECT_EQ(QmLanguageManager::ContentsLanguage(), L::Korean);
  EXPECT_EQ(Stored(), static_cast<int>(L::Korean));
  EXPECT_TRUE(engine::Log::Contains("9999 is no language"));
}

TEST_F(LanguageManagerTest, TheSetterKeepsChinesePlainAndCachesIt) {
  Start(Device("KR", "ko", L::Korean));
  QmLanguageManager::SetContentsLanguage(L::ChineseSimplified);
  EXPECT_EQ(Stored(), static_cast<int>(L::Chinese));
  // The getter answers from the cache, not the store.
  Prefs::SetInt(QmLanguageManager::kStoreKey, static_cast<int>(L::Spanish));
  EXPECT_EQ(QmLanguageManager::ContentsLanguage(), L::Chinese);
}

TEST_F(LanguageManagerTest, AnUnusableLanguageIsRefusedAndTheStoredOneStays) {
  Start(Device("KR", "ko", L::Korean));
  QmLanguageManager::SetContentsLanguage(L::Japanese);
  QmLanguageManager::SetContentsLanguage(L::French);
  // The refusal comes before both the store and the cache are touched, so Japanese remains in
  // each.
  EXPECT_TRUE(engine::Log::Contains("'French'은 설정할 수 있는 언어가 아닙니다."));
  EXPECT_EQ(Stored(), static_cast<int>(L::Japanese));
  EXPECT_EQ(QmLanguageManager::ContentsLanguage(), L::Japanese);
}

TEST_F(LanguageManagerTest, LanguageCodes) {
  Start(Device("JP", "ja", L::Japanese));
  // A language without a code falls back to "en", as do values outside the enum such as 999.
  // Unknown is the exception and takes the device's "ja".
  const std::pair<L, const char*> codes[] = {
      {L::Unknown, "ja"},  // the device's language stands in
      {L::SerboCroatian, "en"}, {L::ChineseTraditional, "zh"}, {L::Hebrew, "he"},
      {L::Basque, "eu"},        {L::Vietnamese, "vi"},         {static_cast<L>(999), "en"},
  };
  for (const auto& [l, code] : codes) EXPECT_EQ(QmLanguageManager::GetLanguageCode(l), code);
  // The table itself reports that it has no code; the fallbacks above are added by the manager.
  EXPECT_FALSE(LanguageCode::GetCode(L::SerboCroatian).has_value());
  EXPECT_FALSE(LanguageCode::GetCode(L::Unknown).has_value());
  EXPECT_EQ(LanguageCode::GetCode(L::ChineseSimplified), "zh");
  EXPECT_TRUE(QmLanguageManager::IsUsableLanguage(L::Portuguese));
  EXPECT_FALSE(QmLanguageManager::IsUsableLanguage(L::German));
}
