/*
 * Checks how a device's locale becomes a system language, and that the static facades answer from
 * the running engine's configuration. The identifier test starts several engines one after the
 * other, since the facades have no engine argument and read whichever is running.
 */
#include "engine/Application.h"
#include "tests/support/engine/EngineFixture.h"

using engine::SystemLanguage;

// Both separators and an encoding suffix are accepted. Chinese is split by region, with TW and HK
// giving Traditional; iw and in are the old codes for Hebrew and Indonesian; an unknown code gives
// Unknown and no error.
TEST(DeviceProfileTest, LocalesMapToSystemLanguagesIncludingLegacyCodes) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  const Case cases[] = {{"ko_KR", SystemLanguage::Korean},
                        {"en_US.UTF-8", SystemLanguage::English},
                        {"ja-JP", SystemLanguage::Japanese},
                        {"zh_CN", SystemLanguage::ChineseSimplified},
                        {"zh_TW", SystemLanguage::ChineseTraditional},
                        {"zh-HK", SystemLanguage::ChineseTraditional},
                        {"iw_IL", SystemLanguage::Hebrew},
                        {"in_ID", SystemLanguage::Indonesian},
                        {"pt_BR", SystemLanguage::Portuguese},
                        {"sr_RS", SystemLanguage::SerboCroatian},
                        {"xx", SystemLanguage::Unknown}};
  for (auto& c : cases)
    EXPECT_EQ(engine::SystemLanguageFromLocale(c.locale), c.expected) << c.locale;
}

TEST_F(EngineTest, FacadesReadTheProfileAndTheInstallIdentifierIsKeptPerDataFolder) {
  EXPECT_EQ(engine::Screen::width(), E().config().device.screenWidth);
  EXPECT_EQ(engine::Application::persistentDataPath(), h->dataDir());
  // Ends the fixture's engine before another is started; h must not be used after this.
  h.reset();
  // A second run on the same data folder sees the same identifier; another install a new one.
  auto dir = std::filesystem::temp_directory_path() / ("pd-id-" + std::to_string(::getpid()));
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  std::filesystem::create_directories(dir);
  auto cfg = engine::testing::Harness::DefaultConfig();
  cfg.dataDir = dir.string();
  std::string id;
  {
    // The inner scope shuts this engine down before the next one opens the same folder, so the
    // identifier can only come back from what was stored there.
    engine::testing::Harness first(cfg);
    id = engine::SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
  }
  {
    engine::testing::Harness again(cfg);
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), id);
  }
  engine::testing::Harness other;
  EXPECT_NE(engine::SystemInfo::deviceUniqueIdentifier(), id);
  std::filesystem::remove_all(dir);
}
