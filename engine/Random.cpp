/*
 * Draws numbers from one static Mersenne Twister, seeded from the clock until InitState reseeds
 * it. Each draw advances that shared generator, so adding or reordering calls changes later
 * results under a fixed seed; an empty range returns early without a draw.
 */
#include "engine/Random.h"

#include <chrono>

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 gen(
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return gen;
}

void Random::InitState(uint64_t seed) {
  Generator().seed(seed);
}

uint64_t Random::NextSeed() {
  return Generator()();
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Generator());
}

int Random::RangeInclusive(int a, int b) {
  if (b <= a) return a;
  std::uniform_int_distribution<int> d(a, b);
  return d(Generator());
}

float Random::Range(float a, float b) {
  if (b <= a) return a;
  std::uniform_real_distribution<double> d(0.0, 1.0);
  double t = d(Generator());
  return static_cast<float>(a + (b - a) * t);
}

float Random::Value() {
  // Inclusive of 1 like the platform draw; the chance of exactly 1 is negligible either way.
  std::uniform_int_distribution<uint32_t> d(0, 1u << 24);
  // A float holds every integer up to 2^24 exactly, so neither conversion rounds.
  return static_cast<float>(d(Generator())) / static_cast<float>(1u << 24);
}

}  // namespace engine
