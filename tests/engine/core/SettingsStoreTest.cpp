#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Log::ClearEntries();
    dir = fs::temp_directory_path() /
          ("pd-store-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "settings.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string file;
};

TEST_F(SettingsStoreTest, ValuesSurviveASaveAndReopenAndKeepTheirTypes) {
  {
    engine::SettingsStore s;
    ASSERT_TRUE(s.Open(file));
    s.SetInt("policy_agree", 1);
    s.SetFloat("timechecker_time", 2.5f);
    s.SetString("isFirstOpenAppTime", "20261223101500");
    ASSERT_TRUE(s.Save());
    s.SetInt("unsaved", 9);  // never saved
  }
  engine::SettingsStore s;
  ASSERT_TRUE(s.Open(file));
  EXPECT_EQ(s.GetInt("policy_agree"), 1);
  EXPECT_FLOAT_EQ(s.GetFloat("timechecker_time"), 2.5f);
  EXPECT_EQ(s.GetString("isFirstOpenAppTime"), "20261223101500");
  EXPECT_FALSE(s.HasKey("unsaved"));
  // A key of another type reads as the default.
  EXPECT_EQ(s.GetInt("isFirstOpenAppTime", -7), -7);
  EXPECT_EQ(s.GetString("policy_agree", "d"), "d");
  s.DeleteKey("policy_agree");
  EXPECT_EQ(s.GetInt("policy_agree", 3), 3);
}

TEST_F(SettingsStoreTest, ACorruptedStoreIsMovedAsideAndTheGameStartsWithDefaults) {
  {
    std::ofstream out(file, std::ios::binary);
    out << "this is not a database at all, just some bytes that happen to be here...";
    for (int i = 0; i < 200; ++i) out << char(i);
  }
  engine::SettingsStore s;
  EXPECT_TRUE(s.Open(file));
  EXPECT_TRUE(engine::Log::Contains("is damaged; it was moved to"));
  EXPECT_FALSE(s.HasKey("anything"));
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
  EXPECT_EQ(aside, 1);
  s.SetInt("k", 5);
  EXPECT_TRUE(s.Save());
  engine::SettingsStore again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.GetInt("k"), 5);
}
