/*
 * Checks that settings survive on disk and that a damaged, locked or foreign store file is handled
 * without losing data. Changes are held in memory until Save, so the tests reopen the file with a
 * second SettingsStore to see what was really written. Raw SQLite calls and file streams put the
 * file into the bad states. The log shows which way Open went, so it is cleared before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Log::ClearEntries();
    // The process id and test name keep test runs side by side out of each other's files. Clearing
    // the directory first removes what a crashed run with the same id may have left.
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
    // This store is destroyed at the end of the block, so the values read afterwards can come only
    // from the file. The absence of "unsaved" shows that destruction does not save.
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
  // The deletion shows at once, without a Save.
  EXPECT_EQ(s.GetInt("policy_agree", 3), 3);
}

TEST_F(SettingsStoreTest, ACorruptedStoreIsMovedAsideAndTheGameStartsWithDefaults) {
  {
    std::ofstream out(file, std::ios::binary);
    out << "this is not a database at all, just some bytes that happen to be here...";
    for (int i = 0; i < 200; ++i) out << char(i);
  }
  engine::SettingsStore s;
  // Open succeeds although the file was unusable, because an empty store takes its place.
  EXPECT_TRUE(s.Open(file));
  EXPECT_TRUE(engine::Log::Contains("is damaged; it was moved to"));
  EXPECT_FALSE(s.HasKey("anything"));
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
  EXPECT_EQ(aside, 1);
  // Saving and reading back through another store proves that the replacement is a working
  // database at the same path.
  s.SetInt("k", 5);
  EXPECT_TRUE(s.Save());
  engine::SettingsStore again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.GetInt("k"), 5);
}

// Another program holding the store locked is not damage: nothing is moved aside, the game
// runs on in memory, and its first save once the lock is gone keeps what was stored.
TEST_F(SettingsStoreTest, ABusyStoreIsKeptAndTheFirstSaveMergesIntoIt) {
  {
    engine::SettingsStore s;
    ASSERT_TRUE(s.Open(file));
    s.SetString("isFirstOpenAppTime", "20240101120000");
    ASSERT_TRUE(s.Save());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement
  // that needs it. The file is therefore held before s tries to open it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  engine::SettingsStore s;
  EXPECT_FALSE(s.Open(file));
  EXPECT_TRUE(engine::Log::Contains("runs on in memory"));
  EXPECT_FALSE(engine::Log::Contains("damaged"));
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  for (auto& n : names) EXPECT_EQ(n.find("corrupt"), std::string::npos) << n;
  s.SetInt("policy_agree", 1);
  EXPECT_FALSE(s.Save());  // still held: the change stays in memory
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same s saves without a new Open. It could not read the file earlier, so writing just its
  // own values would lose isFirstOpenAppTime; both keys must be there afterwards.
  EXPECT_TRUE(s.Save());
  engine::SettingsStore again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.GetString("isFirstOpenAppTime"), "20240101120000");
  EXPECT_EQ(again.GetInt("policy_agree"), 1);
}

// Stores SQLite reads but the game did not write as it expects: a log line, never a move.
TEST_F(SettingsStoreTest, AnEmptyOrMistypedStoreIsLoggedNotMovedAside) {
  // Each case is a name and the SQL that builds the file; a null pointer stands for a file of zero
  // bytes, which SQLite accepts as an empty database.
  const std::pair<const char*, const char*> cases[] = {
      {"empty file", nullptr},
      {"a value missing for its type",
       "CREATE TABLE settings (key TEXT PRIMARY KEY, type INTEGER NOT NULL, ival INTEGER, "
       "fval REAL, sval TEXT); INSERT INTO settings VALUES ('Trophy_1_1', 0, NULL, NULL, 'x');"},
      {"another layout", "CREATE TABLE settings (name TEXT, value TEXT);"},
  };
  for (auto& [name, sql] : cases) {
    SCOPED_TRACE(name);
    // The cases share one path. Without this the third CREATE TABLE would fail on the table left
    // by the second.
    fs::remove(file);
    if (sql) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    } else {
      std::ofstream(file).flush();
    }
    engine::Log::ClearEntries();
    engine::SettingsStore s;
    s.Open(file);
    EXPECT_FALSE(engine::Log::Entries().empty());
    EXPECT_FALSE(engine::Log::Contains("damaged"));
    EXPECT_TRUE(fs::exists(file));
    // In the second case the row exists but its ival is NULL, and the key must then count as
    // absent.
    EXPECT_FALSE(s.HasKey("Trophy_1_1"));
  }
}
