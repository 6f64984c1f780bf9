#pragma once
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

// The local settings store: integers, floats and strings by key, kept in SQLite. Values live
// in memory; Save writes them in one transaction, so a crash never leaves half a save.
class SettingsStore {
 public:
  SettingsStore() = default;
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;

  // Opens (or creates) the store. A file SQLite finds corrupt or not a database is logged,
  // moved aside and replaced. One another program holds is asked again; if it stays busy (or
  // cannot be read for another reason) the game runs on in memory and the first save merges.
  bool Open(const std::string& file);
  enum class LoadResult { Ok, Busy, Corrupt, Failed };
  static constexpr int kBusyTimeoutMs = 2000;
  static constexpr int kBusyAttempts = 3;
  const std::string& file() const { return file_; }

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // A key stored with another type reads as the default, as on the phone.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  bool Save();

  using Value = std::variant<int, float, std::string>;

 private:
  LoadResult Load(std::string& error);
  bool loaded_ = false;
  std::string file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  mutable std::mutex mutex_;
};

// The running engine's store, as the game sees it.
class Prefs {
 public:
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};

}  // namespace engine
