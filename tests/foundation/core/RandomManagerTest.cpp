/*
 * Tests random picks by drawing many times and comparing how often each outcome came up with its
 * expected share. The fixture seeds the engine's generator before each test, a histogram collects
 * the draws, and a shared check demands an even spread over a given set. Ranges with exclusions,
 * enum members and weighted tables are covered, together with the inputs that must throw.
 */
#include "foundation/RandomManager.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "foundation/EnumTraits.h"

namespace {

// Gaps and a negative member, so a pick by index rather than by value range shows.
enum class Sparse { A = -3, B = 0, C = 7, D = 40 };

}  // namespace

// Has to stand before the first use of these traits for Sparse: C++ doesn't allow a specialisation
// after the template was already instantiated for that type.
template <>
struct engine::EnumMembers<Sparse> {
  static constexpr std::array<std::pair<Sparse, std::string_view>, 4> members{{
      {Sparse::A, "A"},
      {Sparse::B, "B"},
      {Sparse::C, "C"},
      {Sparse::D, "D"},
  }};
};

namespace {

// The tolerance depends on this. For a share of 0.5 the standard deviation is sqrt(0.25 / 20000),
// about 0.0035, and five of them make 0.018; fewer draws would need a wider tolerance.
constexpr int kDraws = 20000;
// Absolute tolerance on a frequency; far beyond five standard deviations at 20,000 draws.
constexpr double kTolerance = 0.02;

class RandomManagerTest : public ::testing::Test {
 protected:
  // A fixed seed makes the draws repeatable and independent of which tests ran before.
  void SetUp() override { engine::Random::InitState(20240611); }
};

template <class Draw>
std::map<int, int> Histogram(Draw draw) {
  std::map<int, int> counts;
  // Outcomes that never came up get no entry, so readers of the map must allow for a missing key.
  for (int i = 0; i < kDraws; ++i) ++counts[draw()];
  return counts;
}

// Every outcome lies in `expected` and each comes up about equally often.
void ExpectUniformOver(const std::map<int, int>& counts, const std::set<int>& expected) {
  for (const auto& [value, n] : counts) EXPECT_TRUE(expected.contains(value)) << value;
  for (int value : expected) {
    const auto it = counts.find(value);
    // A value never drawn has share 0 and fails as long as 1 / size is above the tolerance: with
    // 28 values 0.036 is, with 50 or more it would slip through.
    const double share = it == counts.end() ? 0.0 : static_cast<double>(it->second) / kDraws;
    EXPECT_NEAR(share, 1.0 / static_cast<double>(expected.size()), kTolerance) << value;
  }
}

// Both ends are included.
std::set<int> Ints(int from, int to, std::set<int> without = {}) {
  std::set<int> out;
  for (int i = from; i <= to; ++i) {
    if (!without.contains(i)) out.insert(i);
  }
  return out;
}

struct SingleExceptCase {
  int min, max, except;
  std::set<int> expected;
};

TEST_F(RandomManagerTest, RangeWithOneValueLeftOutIsUniformOverTheRest) {
  // The second argument acts as a count of values starting at the first: (0, 11) runs from 0 to 10
  // and (-2, 3) is -2, -1, 0. Only from 1 does it equal the last value.
  const std::vector<SingleExceptCase> cases = {
      {1, 20, 7, Ints(1, 20, {7})},  // the count form: 20 is a candidate
      {1, 2, 1, {2}},
      {1, 2, 2, {1}},
      {0, 11, 4, Ints(0, 10, {4})},  // starting at 0 the run ends at 10
      {1, 5, 9, Ints(1, 5)},         // a value outside the run takes nothing away
      {-2, 3, -2, {-1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ", " << c.max << ", " << c.except);
    ExpectUniformOver(Histogram([&] { return RandomManager::RandomRange(c.min, c.max, c.except); }),
                      c.expected);
  }
}

TEST_F(RandomManagerTest, RangeWithNothingLeftToPickThrows) {
  // One value starting at 5 is just 5, which is left out; below, a count of 0 gives no values to
  // begin with.
  EXPECT_THROW(RandomManager::RandomRange(5, 1, 5), std::out_of_range);
  EXPECT_THROW(RandomManager::RandomRange(1, 0, 9), std::out_of_range);
  const std::vector<int> coversRunTwice = {1, 2, 3, 3};
  EXPECT_THROW(RandomManager::RandomRange(1, 3, coversRunTwice), std::out_of_range);
}

TEST_F(RandomManagerTest, RangeWithExceptArray) {
  std::vector<int> allButThirteen;
  for (int i = 1; i <= 28; ++i) {
    if (i != 13) allButThirteen.push_back(i);
  }
  for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomManager::RandomRange(1, 28, allButThirteen), 13);

  const std::vector<int> none;
  std::vector<int> all(allButThirteen);
  all.push_back(13);
  // Neither the repeated 4 nor the 99 outside the run may shift the odds of the rest: 1, 3, 5 and
  // 6 remain.
  const std::vector<int> some = {2, 4, 4, 99};
  ExpectUniformOver(Histogram([&] { return RandomManager::RandomRange(1, 28, none); }),
                    Ints(1, 28));
  // Leaving out all 28 values with a list of 28 gives the full range again, whereas the four
  // entries over a run of three above throw.
  ExpectUniformOver(Histogram([&] { return RandomManager::RandomRange(1, 28, all); }), Ints(1, 28));
  ExpectUniformOver(Histogram([&] { return RandomManager::RandomRange(1, 6, some); }),
                    {1, 3, 5, 6});
  // The fallback draws min..max inclusive, one more than the run when min is 0.
  ExpectUniformOver(Histogram([&] { return RandomManager::RandomRange(0, 3, none); }), Ints(0, 3));
}

TEST_F(RandomManagerTest, RandomGivesNothingHalfTheTime) {
  // Zero takes half of the draws and 1 to 2 share the other half, 0.25 each.
  const auto counts = Histogram([] { return RandomManager::Random(2); });
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_NEAR(counts.at(0) / double(kDraws), 0.5, kTolerance);
  EXPECT_NEAR(counts.at(1) / double(kDraws), 0.25, kTolerance);
  EXPECT_NEAR(counts.at(2) / double(kDraws), 0.25, kTolerance);

  const auto coin = Histogram([] { return RandomManager::RandomBoolValue() ? 1 : 0; });
  ExpectUniformOver(coin, {0, 1});
}

TEST_F(RandomManagerTest, EnumValueIsUniformOverDeclaredMembers) {
  const auto counts =
      Histogram([] { return static_cast<int>(RandomManager::RandomEnumValue<Sparse>()); });
  ExpectUniformOver(counts, {-3, 0, 7, 40});
}

TEST(EnumTraitsTest, NamesServeBothTheGameAndTheEngine) {
  EXPECT_EQ(engine::EnumToString(Sparse::C), "C");
  // 5 belongs to no member, so its number is given as text.
  EXPECT_EQ(engine::EnumToString(static_cast<Sparse>(5)), "5");
  EXPECT_EQ(engine::EnumName(Sparse::D), "D");
  Sparse out = Sparse::A;
  EXPECT_TRUE(engine::EnumFromName("C", out));
  EXPECT_EQ(out, Sparse::C);
  EXPECT_FALSE(engine::EnumFromName("c", out));
}

using Weighted = RandomManager::WeightedRandomizer<std::string>;

TEST_F(RandomManagerTest, WeightedPickFollowsTheWeights) {
  std::map<std::string, int> table = {{"a", 1}, {"b", 3}};
  const auto randomizer = Weighted::From(table);
  const auto counts = Histogram([&] { return randomizer.TakeOne() == "a" ? 1 : 0; });
  EXPECT_NEAR(counts.at(1) / double(kDraws), 0.25, kTolerance);

  std::map<std::string, int> withZero = {{"never", 0}, {"b", 2}, {"c", 5}};
  const auto skewed = Weighted::From(withZero);
  std::map<std::string, int> seen;
  // Counted by hand because Histogram only takes outcomes that are ints.
  for (int i = 0; i < kDraws; ++i) ++seen[skewed.TakeOne()];
  EXPECT_FALSE(seen.contains("never"));
  EXPECT_NEAR(seen["b"] / double(kDraws), 2.0 / 7.0, kTolerance);
}

TEST_F(RandomManagerTest, WeightedReadsTheTableItWasGiven) {
  std::map<std::string, int> table = {{"a", 5}, {"b", 0}};
  // The randomizer reads this table anew at each draw, as the changes below show, so the table has
  // to outlive it.
  const auto randomizer = Weighted::From(table);
  EXPECT_EQ(randomizer.TakeOne(), "a");

  table["a"] = 0;
  table["b"] = 4;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(randomizer.TakeOne(), "b");

  // All weights zero: the default pick, an entry of the table.
  table["b"] = 0;
  table["c"] = 0;
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(table.contains(randomizer.TakeOne()));

  table.clear();
  // An empty table and a negative weight are told apart by the type of exception.
  EXPECT_THROW(randomizer.TakeOne(), std::out_of_range);
  table["x"] = -1;
  EXPECT_THROW(randomizer.TakeOne(), std::invalid_argument);
}

TEST_F(RandomManagerTest, WeightedSumDoesNotOverflow) {
  // The weights add up to 4,000,000,001, beyond the 2,147,483,647 a 32-bit int can hold.
  std::map<int, int> table = {{1, 2'000'000'000}, {2, 2'000'000'000}, {3, 1}};
  const auto randomizer = RandomManager::WeightedRandomizer<int>::From(table);
  std::map<int, int> seen;
  for (int i = 0; i < 2000; ++i) ++seen[randomizer.TakeOne()];
  // About 1000 of the 2000 draws are expected for each big weight, with a standard deviation near
  // 22, so 800 leaves ample room.
  EXPECT_GT(seen[1], 800);
  EXPECT_GT(seen[2], 800);
}

}  // namespace
