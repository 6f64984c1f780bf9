#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "foundation/EnumTraits.h"

// Draws beyond the engine's basic ones. Everything goes through engine::Random (or a generator
// seeded from it), so a fixed seed replays a whole line-up.
class RandomManager {
 public:
  // `max` is a count: the candidates are min, min + 1, ..., min + max - 1.
  // Throws std::out_of_range when nothing is left to pick.
  static int RandomRange(int min, int max, int except);
  // A non-empty array whose size is not `max` is left out of the run. An empty array, or one of
  // exactly `max` values ("everything taken"), falls back to a draw from min to max inclusive.
  static int RandomRange(int min, int max, std::span<const int> exceptArray);

  template <engine::DeclaredEnum T>
  static T RandomEnumValue() {
    static_assert(MembersAscending<T>(), "EnumMembers must list members in ascending order");
    const auto& members = engine::EnumMembers<T>::members;
    const int i = engine::Random::Range(0, static_cast<int>(members.size()));
    return members[static_cast<std::size_t>(i)].first;
  }

  static bool RandomBoolValue();
  // 0 half of the time (nothing worn), otherwise 1..number.
  static int Random(int number);

  template <class T>
  class WeightedRandomizer;
};

// Picks a key with probability weight / sum of weights. The table is read at every TakeOne, so
// changes made to it after From are seen.
template <class T>
class RandomManager::WeightedRandomizer {
 public:
  using Table = std::map<T, int>;

  static WeightedRandomizer From(const Table& spawnRate) { return WeightedRandomizer(spawnRate); }
  // The randomizer keeps a reference; a temporary table would dangle.
  static WeightedRandomizer From(const Table&&) = delete;

  // Throws std::out_of_range for an empty table and std::invalid_argument for a negative weight.
  T TakeOne() const {
    const Table& weights = _weights.get();
    if (weights.empty()) throw std::out_of_range("WeightedRandomizer: empty table");

    std::vector<std::pair<T, int>> sorted(weights.begin(), weights.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });

    // 64 bits so that a table of large weights cannot overflow the sum.
    std::int64_t sum = 0;
    for (const auto& entry : sorted) {
      if (entry.second < 0) throw std::invalid_argument("WeightedRandomizer: negative weight");
      sum += entry.second;
    }
    std::int64_t roll = 0;
    if (sum > 0) roll = std::uniform_int_distribution<std::int64_t>(0, sum - 1)(_random());

    T choice = sorted.back().first;
    for (const auto& entry : sorted) {
      roll -= entry.second;
      if (roll < 0) {
        choice = entry.first;
        break;
      }
    }
    return choice;
  }

 private:
  explicit WeightedRandomizer(const Table& weights) : _weights(weights) {}

  // One generator per T, seeded from the engine's on first use so that --seed covers it.
  static std::mt19937_64& _random() {
    static std::mt19937_64 generator(engine::Random::NextSeed());
    return generator;
  }

  std::reference_wrapper<const Table> _weights;
};
