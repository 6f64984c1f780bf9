/*
 * Checks the trophies from their numbers up to the board the player sees: the mapping of 28
 * numbers onto four rows of seven, the draw of a trophy and its storing, and the award scene with
 * its popup. The parts meet in the settings store, where TrophyManager records what is won and the
 * board finds what to light. Tests therefore write the store through Prefs first, then draw or
 * open the scene. Two things outlive a scene and are tested for it: the manager's in-memory copy
 * of the latest trophy and the static popup flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "foundation/LoadingSceneManager.h"
#include "foundation/RandomManager.h"
#include "minigames/award/AwardSceneManager.h"
#include "minigames/award/Trophy.h"
#include "minigames/award/TrophyManager.h"
#include "tests/support/minigames/SceneFixture.h"
#include "tests/support/TempPath.h"
#include "tests/support/Traced.h"

namespace {

using engine::Prefs;

// Numbering needs no engine: every trophy's place and key, both ways.
TEST(TrophyNumbering, EveryNumberMapsToItsPlaceAndKeyAndBack) {
  std::set<std::string> keys;
  for (int n = 1; n <= TrophyManager::trophyTotal; ++n) {
    const auto [r, c] = TrophyManager::NumberToMatrix(n);
    // Rows and columns both count from one with seven places to a row: 18 gives 17 / 7 + 1 = row 3
    // and 17 % 7 + 1 = column 4.
    EXPECT_EQ(r, (n - 1) / 7 + 1) << n;
    EXPECT_EQ(c, (n - 1) % 7 + 1) << n;
    EXPECT_EQ(TrophyManager::MatrixToNumber(r, c), n);
    const std::string key = "Trophy_" + std::to_string(r) + "_" + std::to_string(c);
    EXPECT_EQ(TrophyManager::GetKeyString(n), key);
    EXPECT_EQ(TrophyManager::GetKeyString(r, c), key);
    EXPECT_EQ(TrophyManager::GetKeyString(TrophyManager::Matrix{r, c}), key);
    keys.insert(key);
  }
  // A full set shows that no two numbers share a key.
  EXPECT_EQ(keys.size(), 28u);
  EXPECT_EQ(TrophyManager::GetKeyString(1), "Trophy_1_1");
  EXPECT_EQ(TrophyManager::GetKeyString(8), "Trophy_2_1");
  EXPECT_EQ(TrophyManager::GetKeyString(9), "Trophy_2_2");
  EXPECT_EQ(TrophyManager::GetKeyString(28), "Trophy_4_7");
}

class TrophyStoreTest : public scenetest::SceneTest {
 protected:
  TrophyManager& Trophies() { return *TrophyManager::Instance(); }
  // Writes the keys directly instead of drawing, so the most recent trophy stays as it was.
  static void Own(const std::vector<int>& numbers) {
    for (int n : numbers) Prefs::SetInt(TrophyManager::GetKeyString(n), 1);
  }
  static void ClearStore() { Prefs::DeleteAll(); }
  static bool Owned(int n) { return Prefs::GetInt(TrophyManager::GetKeyString(n), 0) == 1; }
};

TEST_F(TrophyStoreTest, WithNoneOwnedAnyOfTheTwentyEightCanCome) {
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    // Emptying the store each round keeps all 28 in play. With even odds, the chance that 300
    // draws miss some number is about 28 * (27/28)^300, or 0.0005.
    ClearStore();
    const int n = Trophies().OnGetTrophy();
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 28);
    seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 28u) << "300 draws over 28 trophies miss one only by a fault";
}

TEST_F(TrophyStoreTest, WithSomeOwnedTheDrawIsAlwaysANewTrophyAndIsStoredAtOnce) {
  std::vector<int> all(28);
  for (int i = 0; i < 28; ++i) all[static_cast<size_t>(i)] = i + 1;
  // Stops at 27, the last count that leaves a new trophy to draw; the full board has its own test.
  for (int owned = 1; owned <= 27; ++owned) {
    ClearStore();
    std::shuffle(all.begin(), all.end(), engine::Random::Generator());
    // The front of a shuffled list is a random selection without duplicates, so each count is
    // tried with a different mix.
    const std::vector<int> mine(all.begin(), all.begin() + owned);
    Own(mine);
    const int n = Trophies().OnGetTrophy();
    EXPECT_EQ(std::count(mine.begin(), mine.end(), n), 0) << owned << " owned gave " << n;
    EXPECT_TRUE(Owned(n));
    EXPECT_EQ(Prefs::GetInt("Trophy_Recently"), n);
    EXPECT_EQ(Trophies().recentlyAcquiredNumber(), n);
    std::vector<int> expected = mine;
    expected.push_back(n);
    // The manager lists trophies in number order, while the shuffled selection has none.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Trophies().GetTrophyNumberArray(), expected);
  }
}

TEST_F(TrophyStoreTest, WithTheFirstTwentySevenOwnedTheLastOneComes) {
  std::vector<int> first;
  for (int n = 1; n <= 27; ++n) first.push_back(n);
  Own(first);
  // Only one number is left, so the result is certain without fixing the random seed.
  EXPECT_EQ(Trophies().OnGetTrophy(), 28);
  EXPECT_EQ(Prefs::GetInt("Trophy_4_7"), 1);
  EXPECT_EQ(Prefs::GetInt("Trophy_Recently"), 28);
}

TEST_F(TrophyStoreTest, AFullBoardGivesAnOwnedTrophyAgainAndOnlyTheMostRecentChanges) {
  std::vector<int> every;
  for (int n = 1; n <= 28; ++n) every.push_back(n);
  Own(every);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int n = Trophies().OnGetTrophy();
    seen.insert(n);
    EXPECT_EQ(Prefs::GetInt("Trophy_Recently"), n);
    EXPECT_EQ(Trophies().GetTrophyNumberArray(), every);
  }
  // A loose bound on purpose: even draws would nearly always show all 28 in 200 tries, while a
  // draw stuck on a few numbers stays far below it.
  EXPECT_GT(seen.size(), 20u);
}

TEST_F(TrophyStoreTest, AStoredValueOtherThanOneIsNotOwnedAndTheDrawStillWorks) {
  Prefs::SetInt("Trophy_1_1", 2);
  Prefs::SetInt("Trophy_1_2", -1);
  std::vector<int> rest;
  for (int n = 3; n <= 28; ++n) rest.push_back(n);
  Own(rest);
  // Ownership means a stored value of exactly 1, so the 2 and the -1 leave trophies 1 and 2 open.
  // The draw must pick one of them and overwrite the odd value with 1.
  EXPECT_EQ(Trophies().GetTrophyNumberArray(), rest);
  const int n = Trophies().OnGetTrophy();
  EXPECT_TRUE(n == 1 || n == 2) << n;
  EXPECT_EQ(Prefs::GetInt(TrophyManager::GetKeyString(n)), 1);
}

// Stored numbers from 1 to 28 come back unchanged; anything outside that range reads as 0, meaning
// no recent trophy.
struct RecentCase {
  int stored;
  int expected;
};
class TrophyRecentTest : public TrophyStoreTest,
                         public ::testing::WithParamInterface<RecentCase> {};

TEST_P(TrophyRecentTest, TheMostRecentTrophyIsReadOnceAndOnlyWhenItIsATrophy) {
  Prefs::SetInt("Trophy_Recently", GetParam().stored);
  EXPECT_EQ(Trophies().GetRecentlyAcquired(), GetParam().expected);
  // The in-memory copy stands even when the store changes under it.
  Prefs::SetInt("Trophy_Recently", 5);
  // A copy of 0 counts as not read yet. After a stored 9 the copy stays 9, but after a stored 29
  // it is 0, so the store is read again and gives 5.
  EXPECT_EQ(Trophies().recentlyAcquiredNumber(),
            GetParam().expected == 0 ? 5 : GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Stored, TrophyRecentTest,
                         ::testing::Values(RecentCase{0, 0}, RecentCase{9, 9}, RecentCase{28, 28},
                                           RecentCase{29, 0}, RecentCase{-5, 0}),
                         [](const auto& info) {
                           // Test names can't hold a minus sign, so -5 becomes "minus5".
                           const int v = info.param.stored;
                           return (v < 0 ? "minus" + std::to_string(-v) : std::to_string(v));
                         });

TEST_F(TrophyStoreTest, TheListIsLoggedInBoardOrderAndAResetForgetsEverythingButTheCopy) {
  Own({9, 2, 28});
  Prefs::SetInt("Trophy_Recently", 28);
  EXPECT_EQ(Trophies().GetRecentlyAcquired(), 28);
  // Cleared just before the call, so that the bracketed lines collected below come from the
  // listing alone.
  engine::Log::ClearEntries();
  Trophies().OnExistTrophyList();
  std::vector<std::string> lines;
  for (const auto& e : engine::Log::Entries())
    if (e.text.starts_with("[")) lines.push_back(e.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"[1, 2] = 2", "[2, 2] = 9", "[4, 7] = 28"}));

  Trophies().OnResetTrophy();
  EXPECT_TRUE(Trophies().GetTrophyNumberArray().empty());
  // The fallback of 7 tells a stored 0 from a missing key: the reset writes zeros and does not
  // delete the entries.
  for (int n = 1; n <= 28; ++n) EXPECT_EQ(Prefs::GetInt(TrophyManager::GetKeyString(n), 7), 0);
  EXPECT_EQ(Prefs::GetInt("Trophy_Recently", 7), 0);
  EXPECT_EQ(Trophies().recentlyAcquiredNumber(), 28);
}

TEST_F(TrophyStoreTest, AWonTrophyIsOnTheDiskAtOnce) {
  const int n = Trophies().OnGetTrophy();
  // Read the file beside the running game, as a crash right now would leave it.
  engine::SettingsStore disk;
  // A second store opened on the same file sees only what has been written out, not what the
  // running game still holds in memory.
  ASSERT_TRUE(disk.Open((std::filesystem::path(h->dataDir()) / "settings.db").string()));
  EXPECT_EQ(disk.GetInt(TrophyManager::GetKeyString(n)), 1);
  EXPECT_EQ(disk.GetInt("Trophy_Recently"), n);
}

// The board itself, loaded from its document.
class AwardSceneTest : public scenetest::SceneTest {
 protected:
  // Can be called again within a test; the manager is looked up afresh because the earlier pointer
  // belongs to the previous visit's scene.
  void Open() {
    h->LoadScene("AwardScene");
    h->RunFrames(2);
    manager = Find<AwardSceneManager>();
    ASSERT_NE(manager, nullptr);
  }
  std::vector<Trophy*> Places() { return E().FindObjectsOfType<Trophy>(); }
  // Places are found by object name, which equals the trophy's store key, so the order in which
  // the scene returns them doesn't matter. Gives null when no place has that name.
  Trophy* Place(int n) {
    for (auto* t : Places())
      if (t->gameObject()->name() == TrophyManager::GetKeyString(n)) return t;
    return nullptr;
  }
  // Asks for the object's own switch, not whether its parents are active too; a missing reference
  // counts as not shown.
  static bool Shows(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  bool PopupShown() { return Shows(manager->popupObject); }

  AwardSceneManager* manager = nullptr;
};

TEST_F(AwardSceneTest, AFreshBoardShowsTwentyEightLockedPlacesAndALockedOneOpensThePopup) {
  test_support::TraceCapture trace;
  Open();
  auto places = Places();
  ASSERT_EQ(places.size(), 28u);
  std::set<std::string> names;
  for (auto* t : places) {
    names.insert(t->gameObject()->name());
    EXPECT_FALSE(t->IsLit()) << t->gameObject()->name();
    EXPECT_TRUE(Shows(t->offObject));
    EXPECT_FALSE(Shows(t->shineObject));
  }
  EXPECT_EQ(names.size(), 28u);
  EXPECT_TRUE(names.contains("Trophy_4_7"));
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(manager->CurrentState(), AwardSceneState::Idle);

  TapObject(Place(12)->gameObject());
  h->RunFrames(1);
  // The touch sets a static request flag, and the manager shows the popup from it; the frame run
  // above gives it time to do so.
  EXPECT_TRUE(AwardSceneManager::isShownPopup);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(trace.Sounds().back(), "locked");

  // The popup's close control lowers it and clears the request.
  h->RunSeconds(0.5);
  TapObject(Obj("Canvas/Popup/Card/Close"));
  h->RunFrames(1);
  EXPECT_FALSE(PopupShown());
  EXPECT_FALSE(AwardSceneManager::isShownPopup);

  // The back key closes an open popup first and stays on the board.
  TapObject(Place(1)->gameObject());
  h->RunFrames(1);
  ASSERT_TRUE(PopupShown());
  h->PressBack();
  h->RunFrames(2);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(engine::Scenes::GetActiveScene()->name(), "AwardScene");
}

TEST_F(AwardSceneTest, AfterWinningTrophyNineItsPlaceIsLitAndShinesOnTheNextVisit) {
  // A data folder of its own lets the store carry over when the harness is made a second time
  // below.
  auto config = engine::testing::Harness::DefaultConfig();
  config.dataDir = test_support::UniqueTempPath("pd-award-").string();
  Make(config);
  for (int n = 1; n <= 28; ++n)
    if (n != 9 && n != 10 && n != 20) Prefs::SetInt(TrophyManager::GetKeyString(n), 1);
  // Trophies 9, 10 and 20 are left; the draw is fixed by trying seeds until 9 comes.
  int won = 0;
  for (uint64_t seed = 1; seed < 200 && won != 9; ++seed) {
    // Each trial makes the draw with the same range and owned list as the real one. When 9 comes,
    // the same seed is set again so that OnGetTrophy repeats that draw. This holds only while
    // OnGetTrophy uses no random number before it.
    engine::Random::InitState(seed);
    won = RandomManager::RandomRange(1, 28, TrophyManager::Instance()->GetTrophyNumberArray());
    if (won == 9) engine::Random::InitState(seed);
  }
  ASSERT_EQ(won, 9);
  ASSERT_EQ(TrophyManager::Instance()->OnGetTrophy(), 9);
  Make(config);  // the next launch
  Open();
  for (auto* t : Places()) {
    const std::string& name = t->gameObject()->name();
    // The two still missing are 10, with 9 / 7 + 1 = 2 and 9 % 7 + 1 = 3, and 20, with 19 / 7 + 1
    // = 3 and 19 % 7 + 1 = 6.
    const bool owned = name != "Trophy_2_3" && name != "Trophy_3_6";
    EXPECT_EQ(t->IsLit(), owned) << name;
    EXPECT_EQ(Shows(t->onObject), owned) << name;
    EXPECT_EQ(Shows(t->offObject), !owned) << name;
    // Shining marks the most recent trophy alone, not every owned one. After the relaunch its
    // number can only come from the store.
    EXPECT_EQ(Shows(t->shineObject), name == "Trophy_2_2") << name;
  }
  // The harness goes first, so the game is no longer using the folder when it is deleted.
  h.reset();
  std::filesystem::remove_all(config.dataDir);
}

TEST_F(AwardSceneTest, ALitTrophyHopsWithOneOfItsThreeSoundsOnEveryTouch) {
  test_support::TraceCapture trace;
  Prefs::SetInt("Trophy_3_4", 1);
  Open();
  // Number 18 is row 3, column 4, the key stored above.
  Trophy* t = Place(18);
  ASSERT_TRUE(t->IsLit());
  std::set<std::string> sounds;
  for (int i = 0; i < 3; ++i) {
    const size_t before = trace.Sounds().size();
    TapObject(t->gameObject());
    EXPECT_EQ(State(t->gameObject()), "Touch") << "touch " << i;
    auto played = trace.Sounds();
    // Exactly one more sound per touch: neither a silent touch nor a doubled one passes.
    ASSERT_EQ(played.size(), before + 1);
    EXPECT_TRUE(played.back().starts_with("trophy_0")) << played.back();
    // Long enough for the hop to end, so that the next touch starts from Idle again.
    h->RunSeconds(0.8);
    EXPECT_EQ(State(t->gameObject()), "Idle");
  }
  EXPECT_FALSE(AwardSceneManager::isShownPopup);
}

TEST_F(AwardSceneTest, APopupLeftOpenIsShownAgainOnTheNextVisit) {
  Open();
  TapObject(Place(3)->gameObject());
  h->RunFrames(1);
  ASSERT_TRUE(PopupShown());
  // The popup covers home; another scene-load control (the back key's way out, a link) leaves.
  LoadingSceneManager::LoadScene("MainScene", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(
      h->RunUntil([] { return engine::Scenes::GetActiveScene()->name() == "MainScene"; }, 10));
  // The flag is static and leaving the scene does not clear it, which is why the next visit opens
  // with the popup up.
  EXPECT_TRUE(AwardSceneManager::isShownPopup);
  Open();
  EXPECT_TRUE(PopupShown());
}

// Bad stores: values out of range and a damaged file. The board draws, nothing shines.
struct BadStore {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  int trophyValue;
  int recent;
};
class AwardBadStoreTest : public AwardSceneTest, public ::testing::WithParamInterface<BadStore> {};

TEST_P(AwardBadStoreTest, TheBoardDrawsLockedAndTheNextDrawIsStillRight) {
  // All 28 keys get the same value, and none of the cases uses 1, so the board must count as
  // empty.
  for (int n = 1; n <= 28; ++n)
    Prefs::SetInt(TrophyManager::GetKeyString(n), GetParam().trophyValue);
  Prefs::SetInt("Trophy_Recently", GetParam().recent);
  Open();
  for (auto* t : Places()) {
    EXPECT_FALSE(t->IsLit()) << t->gameObject()->name();
    EXPECT_FALSE(Shows(t->shineObject)) << t->gameObject()->name();
  }
  const int n = TrophyManager::Instance()->OnGetTrophy();
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 28);
  // The list holds the new trophy alone, so the odd values neither count as owned nor get in the
  // way of the draw.
  EXPECT_EQ(TrophyManager::Instance()->GetTrophyNumberArray(), std::vector<int>{n});
}
INSTANTIATE_TEST_SUITE_P(Values, AwardBadStoreTest,
                         ::testing::Values(BadStore{"Two", 2, 0}, BadStore{"MinusOne", -1, 0},
                                           BadStore{"RecentTwentyNine", 0, 29},
                                           BadStore{"RecentMinusFive", 0, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AwardSceneTest, ADamagedStoreGivesAFreshBoard) {
  auto config = engine::testing::Harness::DefaultConfig();
  config.dataDir = test_support::UniqueTempPath("pd-award-").string();
  // The folder has to exist first, because opening an output file does not create it.
  std::filesystem::create_directories(config.dataDir);
  {
    // The inner block closes the file, so its bytes are on disk before the harness opens it. The
    // pattern is fixed, which makes each run meet the same damage: 0, 37, 74 and so on, wrapping
    // at 7 * 37 = 259 to 3.
    std::ofstream out(std::filesystem::path(config.dataDir) / "settings.db", std::ios::binary);
    for (int i = 0; i < 600; ++i) out << static_cast<char>((i * 37) & 0xFF);
  }
  Make(config);
  Open();
  ASSERT_EQ(Places().size(), 28u);
  for (auto* t : Places()) EXPECT_FALSE(t->IsLit());
  EXPECT_GE(TrophyManager::Instance()->OnGetTrophy(), 1);
  h.reset();
  std::filesystem::remove_all(config.dataDir);
}

}  // namespace
