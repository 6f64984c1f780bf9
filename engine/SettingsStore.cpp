/*
 * Keeps settings as int, float or string values in a map and stores them in an SQLite table. Open
 * fills the map from the table, getters and setters work on the map alone, and Save writes the
 * whole map back in one transaction if something changed. When the file cannot be read at first,
 * the game runs on in memory and Save retries the read, laying this run's changes over the result.
 * The store's methods lock one mutex, while Load relies on its caller holding it. Prefs forwards
 * to the current engine's store.
 */
#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// sqlite3_close refuses to close a connection that still has an unfinalized statement. Declaring
// each Stmt after its Db gives the right order, since locals are destroyed in reverse.
struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

Db OpenDb(const std::string& file, std::string& error) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually returns a connection even when opening fails, so it is wrapped before the
  // result is checked and gets closed on that path too.
  Db db(raw);
  if (rc != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : "cannot open";
    return nullptr;
  }
  // Lets SQLite wait this long for another connection's lock before it reports busy.
  sqlite3_busy_timeout(raw, SettingsStore::kBusyTimeoutMs);
  return db;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    error = msg ? msg : sqlite3_errstr(rc);
    // SQLite allocated the message, so it is freed here, after error has taken a copy.
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// These codes are written to the type column, so changing one would make existing files read
// wrongly.
constexpr int kInt = 0, kFloat = 1, kString = 2;

}  // namespace

SettingsStore::~SettingsStore() = default;

namespace {

// What SQLite's answer means for the store.
SettingsStore::LoadResult Classify(int rc) {
  // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
  // & 0xff is 5, SQLITE_BUSY.
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return SettingsStore::LoadResult::Ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SettingsStore::LoadResult::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return SettingsStore::LoadResult::Corrupt;
    default:
      return SettingsStore::LoadResult::Failed;
  }
}

}  // namespace

// True means the values came from a readable store, or a new one replaced a damaged one. After
// false the settings can still be used in memory.
bool SettingsStore::Open(const std::string& file) {
  std::lock_guard lock(mutex_);
  file_ = file;
  values_.clear();
  loaded_ = false;
  std::string error;
  // This read counts as the first of the kBusyAttempts tries, and each try may itself wait for a
  // lock.
  LoadResult r = Load(error);
  // Another program holding the store a moment is no damage: ask again, then run on.
  for (int attempt = 1; r == LoadResult::Busy && attempt < kBusyAttempts; ++attempt)
    r = Load(error);
  switch (r) {
    case LoadResult::Ok:
      return true;
    case LoadResult::Busy:
    case LoadResult::Failed:
      // loaded_ is still false, which tells Save to read the file before it overwrites the table.
      values_.clear();
      Log::Error("[Error] The settings store " + file + " cannot be read now (" + error +
                 "); the game runs on in memory and saves there later");
      return false;
    // Only damage leads on to the rename; a busy or unreadable file stays where it is.
    case LoadResult::Corrupt:
      break;
  }
  // Keep the damaged file for inspection and start over with defaults.
  auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  std::string aside = file + ".corrupt-" + std::to_string(stamp);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  // SQLite would match leftover side files to the new database by name, so they must not remain
  // beside it.
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    std::filesystem::remove(file + suffix, ec);
  Log::Error("[Error] The settings store " + file + " is damaged; it was moved to " + aside +
             " and the game starts with default settings (" + error + ")");
  values_.clear();
  return Load(error) == LoadResult::Ok;
}

// Adds rows to values_ without clearing it first, so callers pass in an empty map. loaded_ turns
// true only when every step has succeeded; otherwise error holds the reason.
SettingsStore::LoadResult SettingsStore::Load(std::string& error) {
  std::error_code ec;
  // Asked before opening, because creating the table makes an empty file grow.
  const bool wasEmpty =
      std::filesystem::exists(file_, ec) && std::filesystem::file_size(file_, ec) == 0;
  sqlite3* raw = nullptr;
  const int openRc =
      sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  // Some codes are not errors in themselves, such as SQLITE_DONE where a row was expected.
  // Classify calls them Ok, so they are turned into Failed here.
  const auto fail = [&](int rc) {
    error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    return Classify(rc) == LoadResult::Ok ? LoadResult::Failed : Classify(rc);
  };
  if (openRc != SQLITE_OK) return fail(openRc);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // The check comes first: it is what tells a damaged file from a busy one.
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  Stmt check(stmt);
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return fail(rc);
  // An intact database answers with one row reading "ok"; otherwise the first row describes a
  // problem and becomes the error text.
  const auto* verdict = sqlite3_column_text(check.get(), 0);
  if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
    error = verdict ? reinterpret_cast<const char*>(verdict) : "integrity check failed";
    return LoadResult::Corrupt;
  }
  // Ends the check's read before the table is created.
  check.reset();
  char* msg = nullptr;
  // An existing table is left alone whatever its columns are, so a different layout shows up only
  // when the SELECT below is prepared.
  rc = sqlite3_exec(db.get(),
                    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, type INTEGER NOT "
                    "NULL, ival INTEGER, fval REAL, sval TEXT)",
                    nullptr, nullptr, &msg);
  sqlite3_free(msg);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_prepare_v2(db.get(), "SELECT key, type, ival, fval, sval FROM settings", -1, &stmt,
                          nullptr);
  if (rc != SQLITE_OK) {
    error = std::string("an unexpected layout: ") + sqlite3_errmsg(db.get());
    // Failed rather than Corrupt, so Open does not move a healthy file with other columns aside.
    return LoadResult::Failed;
  }
  Stmt sel(stmt);
  while ((rc = sqlite3_step(sel.get())) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(sel.get(), 0);
    // SQLite allows NULL in a TEXT primary key, and such a row names no setting.
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k));
    const int type = sqlite3_column_int(sel.get(), 1);
    // Columns count from 0 in the SELECT: ival is 2, fval 3 and sval 4, which also serves unknown
    // types.
    const int column = type == kInt ? 2 : type == kFloat ? 3 : 4;
    if (type != kInt && type != kFloat && type != kString) {
      Log::Warning("[Debug] The settings store holds \"" + key + "\" with an unknown type " +
                   std::to_string(type) + "; it is read as text");
    } else if (sqlite3_column_type(sel.get(), column) == SQLITE_NULL) {
      Log::Warning("[Debug] The settings store holds \"" + key +
                   "\" without a value of its type; it reads as the default");
      // A skipped row is missing from the map, so the next successful Save removes it from the
      // table.
      continue;
    }
    switch (type) {
      case kInt:
        values_[key] = sqlite3_column_int(sel.get(), 2);
        break;
      case kFloat:
        values_[key] = static_cast<float>(sqlite3_column_double(sel.get(), 3));
        break;
      default: {
        const unsigned char* s = sqlite3_column_text(sel.get(), 4);
        // A row of unknown type skips the NULL check above, so its text may be null, from which a
        // std::string must not be built.
        values_[key] = std::string(s ? reinterpret_cast<const char*>(s) : "");
      }
    }
  }
  // Any other code means the rows were cut short. The partial map is dropped, so that it cannot
  // pass for the full settings.
  if (rc != SQLITE_DONE) {
    values_.clear();
    return fail(rc);
  }
  if (wasEmpty) Log::Info("[Debug] The settings store " + file_ + " was empty; it starts anew");
  loaded_ = true;
  return LoadResult::Ok;
}

// Returns true at once when nothing has changed. After a failure dirty_ stays set, so a later call
// tries again.
bool SettingsStore::Save() {
  std::lock_guard lock(mutex_);
  if (!dirty_) return true;
  std::string error;
  if (!loaded_ && !file_.empty()) {
    // The store could not be read at start: what it holds stays, under this run's changes.
    auto changes = std::move(values_);
    // A moved-from map has no guaranteed content, and Load adds to whatever it finds.
    values_.clear();
    if (Load(error) != LoadResult::Ok) {
      // Load may have left nothing in the map, so this run's changes are put back for the next
      // attempt.
      values_ = std::move(changes);
      Log::Error("[Error] Cannot save settings to " + file_ + " yet (" + error +
                 "); they stay in memory");
      return false;
    }
    // This run's values win: with volume 5 in the file and 7 set now, 7 is saved, while a key
    // found only in the file keeps its value.
    for (auto& [k, v] : changes) values_[k] = std::move(v);
    Log::Info("[Debug] The settings store " + file_ + " can be read again; saving");
  }
  Db db = OpenDb(file_, error);
  if (!db) {
    Log::Error("[Error] Cannot save settings to " + file_ + ": " + error);
    return false;
  }
  // IMMEDIATE takes the write lock at once, so a database locked by another writer fails here,
  // before any row is touched.
  if (!Exec(db.get(), "BEGIN IMMEDIATE", error)) {
    Log::Error("[Error] Cannot save settings: " + error);
    return false;
  }
  // Rewriting the whole table is what removes deleted keys. The old rows come back if a later step
  // fails, since all of it is one transaction.
  bool ok = Exec(db.get(), "DELETE FROM settings", error);
  sqlite3_stmt* raw = nullptr;
  if (ok)
    ok = sqlite3_prepare_v2(db.get(),
                            "INSERT INTO settings (key, type, ival, fval, sval) VALUES (?,?,?,?,?)",
                            -1, &raw, nullptr) == SQLITE_OK;
  Stmt ins(raw);
  for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
    // The statement is reused for each row, and it must be reset before new values can be bound.
    // Reset alone keeps the old bindings, so without the clearing a text from the previous row
    // could end up in an int row.
    sqlite3_reset(ins.get());
    sqlite3_clear_bindings(ins.get());
    sqlite3_bind_text(ins.get(), 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&it->second)) {
      sqlite3_bind_int(ins.get(), 2, kInt);
      // Parameters 3, 4 and 5 are ival, fval and sval, and unbound ones are stored as NULL: volume
      // = 7 becomes (volume, 0, 7, NULL, NULL).
      sqlite3_bind_int(ins.get(), 3, *i);
    } else if (auto* f = std::get_if<float>(&it->second)) {
      sqlite3_bind_int(ins.get(), 2, kFloat);
      sqlite3_bind_double(ins.get(), 4, *f);
    } else {
      sqlite3_bind_int(ins.get(), 2, kString);
      sqlite3_bind_text(ins.get(), 5, std::get<std::string>(it->second).c_str(), -1,
                        SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(ins.get()) == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(db.get());
  }
  ins.reset();
  if (ok && Exec(db.get(), "COMMIT", error)) {
    // Cleared only after the commit, when the file really holds the map.
    dirty_ = false;
    return true;
  }
  // A separate string keeps a rollback error from replacing the reason logged below.
  std::string ignored;
  Exec(db.get(), "ROLLBACK", ignored);
  Log::Error("[Error] Cannot save settings to " + file_ + ": " + error);
  return false;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  std::lock_guard lock(mutex_);
  // Replaces whatever the key held, even a value of another type. The file is not touched until
  // Save.
  values_[key] = value;
  dirty_ = true;
}
void SettingsStore::SetFloat(const std::string& key, float value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
  dirty_ = true;
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
  dirty_ = true;
}
int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Types are not converted: a key set to the float 2.0 gives defaultValue here, as does a missing
  // key.
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}
float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return defaultValue;
}
std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}
bool SettingsStore::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  // True for a value of any type, so a getter of another type may still return its default for
  // this key.
  return values_.count(key) > 0;
}
void SettingsStore::DeleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  // Deleting an unknown key changes nothing and so causes no write.
  if (values_.erase(key)) dirty_ = true;
}
void SettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  // Set even when the map was already empty, so the next Save still goes through to the file.
  dirty_ = true;
}

void Prefs::SetInt(const std::string& k, int v) {
  Engine::Current().settings().SetInt(k, v);
}
void Prefs::SetFloat(const std::string& k, float v) {
  Engine::Current().settings().SetFloat(k, v);
}
void Prefs::SetString(const std::string& k, const std::string& v) {
  Engine::Current().settings().SetString(k, v);
}
int Prefs::GetInt(const std::string& k, int d) {
  return Engine::Current().settings().GetInt(k, d);
}
float Prefs::GetFloat(const std::string& k, float d) {
  return Engine::Current().settings().GetFloat(k, d);
}
std::string Prefs::GetString(const std::string& k, const std::string& d) {
  return Engine::Current().settings().GetString(k, d);
}
bool Prefs::HasKey(const std::string& k) {
  return Engine::Current().settings().HasKey(k);
}
void Prefs::DeleteKey(const std::string& k) {
  Engine::Current().settings().DeleteKey(k);
}
void Prefs::DeleteAll() {
  Engine::Current().settings().DeleteAll();
}
void Prefs::Save() {
  // The result is dropped here; a failure shows in the log, and the changes stay in memory for
  // another call.
  Engine::Current().settings().Save();
}

}  // namespace engine
