#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's single global generator. Every random draw of the game goes through it, so
// `--seed N` makes a whole run repeatable.
class Random {
 public:
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform integer in [a, b], both included; a when a >= b.
  static int RangeInclusive(int a, int b);
  // Uniform float in [a, b].
  static float Range(float a, float b);
  // Uniform float in [0, 1].
  static float Value();

  static void InitState(uint64_t seed);
  // A seed for a generator of its own, drawn from the global one (repeatable under --seed).
  static uint64_t NextSeed();
  static std::mt19937_64& Generator();
};

}  // namespace engine
