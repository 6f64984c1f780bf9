/*
 * Tests how CharacterManager seats the suspects of a stage on a scene's figures and flags the ones
 * that go on to the next stage. The number of figures selects the stage: 12, 5, 3, 2 or 1. Each
 * test first creates a line-up, then passes pointers to its figures to ActiveSuspsects and reads
 * back data and flag. The line-up is static, so the shared fixture clears it around each test and
 * fixes the seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/Random.h"
#include "suspects/CharacterManager.h"
#include "suspects/LineupError.h"
#include "suspects/PackageDataPreset.h"
#include "suspects/Suspect.h"
#include "tests/support/suspects/LineupFixture.h"

namespace {

using CM = CharacterManager;
using Records = CM::Records;

// A scene's figures, as the stage would hold them.
struct Figures {
  // The pointers refer to elements of owned, so owned gets its full size here and must not grow
  // afterwards.
  explicit Figures(int n) : owned(static_cast<std::size_t>(n)) {
    for (auto& f : owned) pointers.push_back(&f);
  }
  std::vector<Suspect> owned;
  std::vector<Suspect*> pointers;
};

bool Contains(const Records& records, const std::shared_ptr<PackageData>& r) {
  return std::find(records.begin(), records.end(), r) != records.end();
}

using ActiveSuspectsTest = LineupTest;

TEST_F(ActiveSuspectsTest, NothingHappensBeforeALineupExists) {
  const auto authored = PackageDataPreset::CreateDefault();
  // 12 is a supported count and 4 is not. Without a line-up both do nothing, so the count is not
  // rejected at this point.
  for (int n : {12, 4}) {
    Figures figures(n);
    for (auto& f : figures.owned) {
      f.data = authored;
      f.isCriminal = true;
    }
    EXPECT_NO_THROW(CM::ActiveSuspsects(figures.pointers, true));
    for (const auto& f : figures.owned) {
      EXPECT_EQ(f.data, authored);
      EXPECT_TRUE(f.IsCriminal());
    }
  }
}

// One row per stage. The lists are held as functions because they must be read anew after each
// created line-up.
struct Stage {
  int figures;
  int flagged;
  Records (*shown)();
  Records (*picked)();
};

Records WholeLineup() {
  return CM::packageDatas;
}

TEST_F(ActiveSuspectsTest, EachStageShowsItsSuspectsAndFlagsTheNextClue) {
  // The flagged number of a row is the figure count of the next: 12 flags 5, 5 flags 3, 3 flags 2,
  // 2 flags 1. The last stage flags its only figure.
  const std::vector<Stage> stages = {
      {12, 5, WholeLineup, CM::GetFirstGameCriminals},
      {5, 3, CM::GetFirstGameCriminals, CM::GetSecondGameCriminals},
      {3, 2, CM::GetSecondGameCriminals, CM::GetThirdGameCriminals},
      {2, 1, CM::GetThirdGameCriminals, CM::GetFourthGameCriminals},
      {1, 1, CM::GetCriminal, CM::GetCriminal},
  };
  for (int seed = 1; seed <= 50; ++seed) {
    engine::Random::InitState(static_cast<uint64_t>(seed));
    // Odd seeds run without presets and even seeds with two, so both ways of building a line-up
    // pass through each stage.
    CM::CreateCharacter(true, seed % 2 ? Records{}
                                       : Records{PackageDataPreset::CreatePreset_01(),
                                                 PackageDataPreset::CreatePreset_04()});
    for (const auto& stage : stages) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << stage.figures << " figures");
      Figures figures(stage.figures);
      CM::ActiveSuspsects(figures.pointers, true);
      const Records shown = stage.shown();
      const Records picked = stage.picked();
      std::set<PackageData*> seated;
      int flagged = 0;
      for (const auto& f : figures.owned) {
        ASSERT_NE(f.data, nullptr);
        EXPECT_TRUE(Contains(shown, f.data));
        seated.insert(f.data.get());
        EXPECT_EQ(f.IsCriminal(), Contains(picked, f.data));
        flagged += f.IsCriminal() ? 1 : 0;
      }
      // Each seated record was found in the shown list, so equal sizes mean nobody is missing. One
      // suspect seated twice among twelve would leave only eleven here.
      EXPECT_EQ(seated.size(), shown.size());  // every suspect of the stage, once
      EXPECT_EQ(flagged, stage.flagged);
    }
  }
}

TEST_F(ActiveSuspectsTest, UnsupportedFigureCounts) {
  CM::CreateCharacter(true, {});
  for (int n : {0, 4, 6, 11, 13}) {
    Figures figures(n);
    // Caught by hand and not with EXPECT_THROW, because the message has to match as well.
    try {
      CM::ActiveSuspsects(figures.pointers, true);
      ADD_FAILURE() << n << " figures were accepted";
    } catch (const LineupError& e) {
      EXPECT_STREQ(e.what(), "Not Supported Suspects Count");
    }
  }
}

TEST_F(ActiveSuspectsTest, SeatsInListOrderUnlessShuffled) {
  CM::CreateCharacter(true, {});
  Figures ordered(12);
  CM::ActiveSuspsects(ordered.pointers, false);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(ordered.owned[i].data, CM::packageDatas[i]);

  // A fair shuffle puts each suspect on the first seat about 25 times in 300 rounds. Exact list
  // order has a chance of one in 12 factorial, so even a few hits would point to a missing
  // shuffle.
  std::set<PackageData*> onFirstSeat;
  int inListOrder = 0;
  for (int round = 0; round < 300; ++round) {
    Figures figures(12);
    CM::ActiveSuspsects(figures.pointers, true);
    onFirstSeat.insert(figures.owned[0].data.get());
    bool same = true;
    for (std::size_t i = 0; i < 12; ++i) same &= figures.owned[i].data == CM::packageDatas[i];
    inListOrder += same ? 1 : 0;
  }
  EXPECT_EQ(onFirstSeat.size(), 12u);
  EXPECT_LT(inListOrder, 3);
}

TEST_F(ActiveSuspectsTest, FiguresLeftOverByAShortStageAreNotFlagged) {
  // Ten presets that match no accessory leave one place for the fill: two suspects reach game
  // two instead of five.
  Records presets;
  for (int i = 0; i < 10; ++i) presets.push_back(PackageDataPreset::CreateDefault());
  int seed = 1;
  do {
    engine::Random::InitState(static_cast<uint64_t>(++seed));
    CM::CreateCharacter(true, presets);
  } while (!CM::isCreated && seed < 100);
  ASSERT_TRUE(CM::isCreated);
  ASSERT_EQ(CM::GetFirstGameCriminals().size(), 2u);

  Figures figures(5);
  // All five start flagged, so the three left without a suspect pass only if the call clears their
  // flags.
  for (auto& f : figures.owned) f.isCriminal = true;
  CM::ActiveSuspsects(figures.pointers, true);
  int seated = 0;
  int flagged = 0;
  for (const auto& f : figures.owned) {
    seated += f.data ? 1 : 0;
    flagged += f.IsCriminal() ? 1 : 0;
    if (!f.data) {
      EXPECT_FALSE(f.IsCriminal());
    }
  }
  EXPECT_EQ(seated, 2);
  EXPECT_EQ(flagged, static_cast<int>(CM::GetSecondGameCriminals().size()));
}

// The gap uses up its place in the list: figure 2 still gets record 2, and record 1 is seated
// nowhere.
TEST_F(ActiveSuspectsTest, MissingFigureIsSkipped) {
  CM::CreateCharacter(true, {});
  Figures figures(3);
  figures.pointers[1] = nullptr;
  ASSERT_NO_THROW(CM::ActiveSuspsects(figures.pointers, false));
  EXPECT_EQ(figures.owned[0].data, CM::GetSecondGameCriminals()[0]);
  EXPECT_EQ(figures.owned[1].data, nullptr);
  EXPECT_EQ(figures.owned[2].data, CM::GetSecondGameCriminals()[2]);
}

}  // namespace
