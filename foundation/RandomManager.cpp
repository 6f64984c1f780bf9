/*
 * Draws integers and coin flips from the engine's generator, with forms that leave out one value
 * or a set. The single-value form shifts its draw past the gap, while the array form builds the
 * list of candidates.
 */
#include "foundation/RandomManager.h"

#include <unordered_set>

int RandomManager::RandomRange(int min, int max, int except) {
  // The subtraction is done in 64 bits because `except` and `min` may lie too far apart for an
  // int.
  const bool exceptInRun = max > 0 && except >= min && static_cast<long long>(except) - min < max;
  const int count = max - (exceptInRun ? 1 : 0);
  if (count <= 0) throw std::out_of_range("RandomRange: every candidate is left out");
  // The i-th candidate of the run with `except` taken out.
  int value = min + engine::Random::Range(0, count);
  // With min 5, max 3 and except 6 the draw gives 5 or 6, and 6 becomes 7.
  if (exceptInRun && value >= except) ++value;
  return value;
}

int RandomManager::RandomRange(int min, int max, std::span<const int> exceptArray) {
  if (exceptArray.empty() || exceptArray.size() == static_cast<std::size_t>(max)) {
    return engine::Random::RangeInclusive(min, max);
  }
  const std::unordered_set<int> excluded(exceptArray.begin(), exceptArray.end());
  std::vector<int> candidates;
  for (int i = 0; i < max; ++i) {
    if (!excluded.contains(min + i)) candidates.push_back(min + i);
  }
  if (candidates.empty()) throw std::out_of_range("RandomRange: every candidate is left out");
  return candidates[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

bool RandomManager::RandomBoolValue() {
  return engine::Random::RangeInclusive(0, 1) == 1;
}

int RandomManager::Random(int number) {
  if (RandomBoolValue()) return engine::Random::RangeInclusive(1, number);
  return 0;
}
