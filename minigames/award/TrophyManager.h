#pragma once
#include <string>
#include <utility>
#include <vector>

#include "foundation/Singleton.h"

// The 28 trophies of the award board (4 rows of 7), which of them the device owns and which
// came last. Ownership lives in the local settings store under "Trophy_<row>_<column>".
class TrophyManager : public Singleton<TrophyManager> {
 public:
  static constexpr int trophyTotal = 28;
  static constexpr int row = 4;
  static constexpr int col = 7;
  static constexpr const char* keyPrefix = "Trophy";
  static constexpr const char* recentlyAcquiredKeyPrefix = "Trophy_Recently";

  using Matrix = std::pair<int, int>;  // row, column, both from 1

  void Awake() override;

  // Draws a trophy not yet owned (any of the 28 once none or all are owned), stores it as
  // owned and as the most recent, and returns its number.
  int OnGetTrophy();
  int recentlyAcquiredNumber() { return GetRecentlyAcquired(); }
  int GetRecentlyAcquired();
  // The owned trophies' numbers, ascending.
  std::vector<int> GetTrophyNumberArray();

  static std::string GetKeyString(int x, int y);
  static std::string GetKeyString(Matrix matrix) {
    return GetKeyString(matrix.first, matrix.second);
  }
  static std::string GetKeyString(int number) { return GetKeyString(NumberToMatrix(number)); }
  static Matrix NumberToMatrix(int number);
  static int MatrixToNumber(int r, int c) { return c + col * (r - 1); }

  void OnExistTrophyList();
  void OnResetTrophy();

 private:
  int _recentlyAcquiredNumber = 0;
};
