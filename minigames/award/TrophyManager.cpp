/*
 * Keeps trophy ownership as one boolean per board place in LocalDatabase, and converts between a
 * trophy's number, its row and column, and its store key. OnGetTrophy reads the owned numbers,
 * draws one, stores it and flushes the store; GetRecentlyAcquired gives the last one back, from
 * memory or else from the store.
 */
#include "minigames/award/TrophyManager.h"

#include <cstdio>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "foundation/LocalDatabase.h"
#include "foundation/RandomManager.h"

PD_COMPONENT(TrophyManager);

namespace {
bool IsTrophyNumber(int n) {
  return n >= 1 && n <= TrophyManager::trophyTotal;
}
}  // namespace

void TrophyManager::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
}

std::string TrophyManager::GetKeyString(int x, int y) {
  char key[48];
  std::snprintf(key, sizeof key, "%s_%d_%d", keyPrefix, x, y);
  return key;
}

TrophyManager::Matrix TrophyManager::NumberToMatrix(int number) {
  // The - 1 keeps the last column in its own row: 7 gives 6 / 7 + 1 = 1, so {1, 7}, and 12 gives
  // 11 / 7 + 1 = 2, so {2, 5}.
  const int r = (number - 1) / col + 1;
  return {r, number - col * (r - 1)};
}

std::vector<int> TrophyManager::GetTrophyNumberArray() {
  std::vector<int> owned;
  auto* db = LocalDatabase::Instance();
  if (!db) return owned;
  // Walking row by row makes the numbers come out ascending without a sort.
  for (int r = 1; r <= row; ++r)
    for (int c = 1; c <= col; ++c)
      if (db->LoadData_TypeBool(GetKeyString(r, c), false)) owned.push_back(MatrixToNumber(r, c));
  return owned;
}

int TrophyManager::OnGetTrophy() {
  const std::vector<int> owned = GetTrophyNumberArray();
  const int number = RandomManager::RandomRange(1, trophyTotal, owned);
  if (auto* db = LocalDatabase::Instance()) {
    db->SaveData(GetKeyString(number), true);
    db->SaveData(recentlyAcquiredKeyPrefix, number);
  }
  // A trophy a child has seen handed over must survive the game being closed at once.
  engine::Prefs::Save();
  // Set even when there is no database, so the trophy still counts as recent in memory.
  _recentlyAcquiredNumber = number;
  return number;
}

int TrophyManager::GetRecentlyAcquired() {
  // 0 means not known yet, so the store is read again on each call until it holds a valid number.
  if (_recentlyAcquiredNumber != 0) return _recentlyAcquiredNumber;
  auto* db = LocalDatabase::Instance();
  const int stored = db ? db->LoadData_TypeInt(recentlyAcquiredKeyPrefix, 0) : 0;
  if (stored != 0 && !IsTrophyNumber(stored)) {
    engine::Log::Warning("[Debug] TrophyManager: \"Trophy_Recently\" holds " +
                         std::to_string(stored) + ", not a trophy; none counts as recent");
    return 0;
  }
  _recentlyAcquiredNumber = stored;
  return _recentlyAcquiredNumber;
}

void TrophyManager::OnExistTrophyList() {
  for (int n : GetTrophyNumberArray()) {
    const Matrix m = NumberToMatrix(n);
    char line[64];
    std::snprintf(line, sizeof line, "[%d, %d] = %d", m.first, m.second, n);
    engine::Log::Info(line);
  }
}

void TrophyManager::OnResetTrophy() {
  auto* db = LocalDatabase::Instance();
  if (!db) return;
  for (int r = 1; r <= row; ++r)
    for (int c = 1; c <= col; ++c) db->SaveData(GetKeyString(r, c), false);
  db->SaveData(recentlyAcquiredKeyPrefix, 0);
  engine::Prefs::Save();
}
