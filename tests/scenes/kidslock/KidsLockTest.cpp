/*
 * Opens the parental gate over the menu and plays a user at its keypad, by taps, the back key and
 * direct calls to Close. The gate shows three digits as words, takes three key presses, then
 * checks them, and either calls back and closes or starts another try. Outcomes gather in the
 * fixture's results vector, and the order of open, passed or failed, and closed is read from a
 * trace. One gate is reused from opening to opening until its scene goes away, so a pointer to it
 * holds just that long.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/KidsLock/KidsLock.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/support/Traced.h"
#include "tests/support/minigames/SceneFixture.h"

namespace {

using engine::SystemLanguage;

// Shared by all the gate tests, which differ in what they type and in how the gate is closed.
class KidsLockTest : public scenetest::SceneTest {
 protected:
  // skipVideo has to be set before the scene loads, as the menu reads it on arrival.
  void SetUp() override {
    SceneTest::SetUp();
    MainMenuLink::skipVideo = true;  // the gate opens over the menu's panel
    h->LoadScene("MainScene");
    h->RunFrames(2);
  }
  // Opens the gate for the current scene; every outcome lands in `results`.
  KidsLock* OpenGate(SystemLanguage language = SystemLanguage::English) {
    // The gate exists as soon as Open returns, though its pad does not take digits yet. The
    // callback writes into the fixture, so the fixture has to outlive the gate.
    KidsLock::Open([this](bool passed) { results.push_back(passed); }, language);
    return KidsLock::instance.get();
  }
  // 0.3 s is long enough for the opening to end and enableAnswer to turn on; digits tapped earlier
  // are dropped.
  KidsLock* OpenAndSettle(SystemLanguage language = SystemLanguage::English) {
    KidsLock* gate = OpenGate(language);
    h->RunSeconds(0.3);
    return gate;
  }
  engine::GameObject* Key(int n) {
    return Obj("kidsLock/Images/Button_Panel/Button_" + std::to_string(n));
  }
  void Type(const std::vector<int>& digits) {
    for (int d : digits) TapObject(Key(d));
  }
  // Raises the first digit by one and wraps at ten, so {9, 4, 2} becomes {0, 4, 2}. The result
  // still consists of digits that have a key, and it differs from the answer for any input. The
  // vector must not be empty.
  static std::vector<int> Wrong(const std::vector<int>& answers) {
    std::vector<int> w = answers;
    w[0] = (w[0] + 1) % 10;
    return w;
  }
  static std::string SpriteName(const engine::Ref<engine::Image>& image) {
    auto s = image ? image->sprite.Get() : nullptr;
    return s ? s->name() : std::string("<none>");
  }
  // A gate can be out of sight in two ways: its instance went with the scene, or it is kept
  // inactive for the next opening. Both give false.
  bool GateShown() {
    auto* g = KidsLock::instance.get();
    return g && g->gameObject()->activeSelf();
  }
  // Returns the states in the order they were traced. The capture must be created before the gate
  // is opened, or the "open" entry is missing.
  std::vector<std::string> GateStates(const test_support::TraceCapture& trace) {
    std::vector<std::string> out;
    for (const auto& e : trace.Events("gate")) {
      EXPECT_EQ(e.value("name", ""), "KidsLock");
      out.push_back(e.value("state", ""));
    }
    return out;
  }

  // One entry for each call of the callback, so the size shows how often the caller was told and
  // not just what.
  std::vector<bool> results;
};

TEST_F(KidsLockTest, TypingTheShownDigitsPassesOnceThenTheGateCloses) {
  test_support::TraceCapture trace;
  KidsLock* gate = OpenGate();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->gameObject()->name(), "kidsLock");
  ASSERT_EQ(gate->answers.size(), 3u);
  // While it opens the pad takes nothing.
  TapObject(Key(gate->answers[0]));
  // The first digit was tapped during the opening. Were it kept, the three digits typed later
  // would be shifted by one place.
  EXPECT_TRUE(gate->inputs.empty());
  h->RunSeconds(0.3);
  ASSERT_TRUE(gate->enableAnswer);

  for (int i = 0; i < 3; ++i) {
    // The challenge is shown as number words and the typed digits as numerals, so the two rows use
    // different sprite names for the same digit: for 7, kidslock_wordnum_7 and kidslock_num_7.
    const std::string word = SpriteName(gate->wordNumsImages[static_cast<size_t>(i)]);
    EXPECT_EQ(word, "KidsLock/Images/res-en/kidslock_wordnum_" +
                        std::to_string(gate->answers[static_cast<size_t>(i)]));
  }
  Type(gate->answers);
  // The third digit shuts the pad at once, while the outcome is told a little later.
  EXPECT_FALSE(gate->enableAnswer);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(gate->inputImages[static_cast<size_t>(i)]->gameObject()->activeSelf());
    EXPECT_EQ(
        SpriteName(gate->inputImages[static_cast<size_t>(i)]),
        "KidsLock/Images/kidslock_num_" + std::to_string(gate->answers[static_cast<size_t>(i)]));
  }
  ASSERT_TRUE(h->RunUntil([&] { return !results.empty(); }, 1));
  EXPECT_EQ(results, std::vector<bool>{true});
  // The callback comes before the gate is out of sight. The further half second shows that closing
  // does not call it again.
  ASSERT_TRUE(h->RunUntil([&] { return !GateShown(); }, 1));
  h->RunSeconds(0.5);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(GateStates(trace), (std::vector<std::string>{"open", "passed", "closed"}));
}

TEST_F(KidsLockTest, TheRightDigitsInAnotherOrderAreWrongAndBringNewDigits) {
  KidsLock* gate = OpenAndSettle();
  // A challenge whose digits are not all the same, so a reordering differs.
  for (int i = 0; i < 50 && gate->answers[0] == gate->answers[1]; ++i) gate = OpenAndSettle();
  // Swapping the first two digits changes the input only if they differ, so the loop above reopens
  // the gate until they do, and this stops the test if 50 openings were not enough.
  ASSERT_NE(gate->answers[0], gate->answers[1]);
  const std::vector<int> first = gate->answers;
  // With 4, 7, 2 shown, this types 7, 4, 2: the right digits, but not in their places.
  Type({first[1], first[0], first[2]});
  h->RunSeconds(0.5);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(gate->tryCount, 1);
  // After a miss the gate is ready for the next try: the pad is open, the inputs are empty, the
  // numerals are hidden and the words match the digits it holds now.
  EXPECT_TRUE(gate->enableAnswer);
  EXPECT_TRUE(gate->inputs.empty());
  for (auto& slot : gate->inputImages) EXPECT_FALSE(slot->gameObject()->activeSelf());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(SpriteName(gate->wordNumsImages[static_cast<size_t>(i)]),
              "KidsLock/Images/res-en/kidslock_wordnum_" +
                  std::to_string(gate->answers[static_cast<size_t>(i)]));
}

// One run of tries: wrongFirst misses, then the right digits if rightLast is set. An empty outcome
// means the gate must still be open with nobody told; otherwise it is the value the callback must
// get.
struct Attempts {
  const char* name;
  int wrongFirst;
  bool rightLast;
  std::optional<bool> outcome;
};
class KidsLockAttemptsTest : public KidsLockTest, public ::testing::WithParamInterface<Attempts> {};

TEST_P(KidsLockAttemptsTest, ThreeTriesEndTheOpening) {
  test_support::TraceCapture trace;
  KidsLock* gate = OpenAndSettle();
  for (int i = 0; i < GetParam().wrongFirst; ++i) {
    // The wrong digits are worked out again for each try, because a miss brings new answers and an
    // old wrong set could match them by chance.
    Type(Wrong(gate->answers));
    h->RunSeconds(0.5);
  }
  if (GetParam().rightLast) {
    Type(gate->answers);
    h->RunSeconds(0.5);
  }
  h->RunSeconds(0.5);
  // This asks whether an outcome is given, not whether it is true: the ThreeWrong case holds false
  // and belongs in this branch.
  if (GetParam().outcome) {
    EXPECT_EQ(results, std::vector<bool>{*GetParam().outcome});
    EXPECT_FALSE(GateShown());
    const std::string last = *GetParam().outcome ? "passed" : "failed";
    EXPECT_EQ(GateStates(trace), (std::vector<std::string>{"open", last, "closed"}));
  } else {
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(GateShown());
    EXPECT_TRUE(gate->enableAnswer);
  }
}
INSTANTIATE_TEST_SUITE_P(Tries, KidsLockAttemptsTest,
                         ::testing::Values(Attempts{"TwoWrong", 2, false, std::nullopt},
                                           Attempts{"ThreeWrong", 3, false, false},
                                           Attempts{"TwoWrongThenRight", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KidsLockTest, PressesAfterTheThirdDigitAndDuringTheShakeAreIgnored) {
  KidsLock* gate = OpenAndSettle();
  // Kept as a copy, so it can be compared with the gate's inputs after two more keys were pressed.
  // Had 1 and 2 been taken, inputs would be longer than three.
  const std::vector<int> wrong = Wrong(gate->answers);
  Type(wrong);
  Type({1, 2});  // while it checks and shakes
  EXPECT_EQ(gate->inputs, wrong);
  h->RunSeconds(0.5);
  EXPECT_TRUE(gate->inputs.empty()) << "the next attempt starts clean";
  EXPECT_EQ(gate->tryCount, 1);
}

TEST_F(KidsLockTest, TheCloseControlAndTheBackKeyCloseWithoutACallbackAndFreeTheAwardButton) {
  test_support::TraceCapture trace;
  auto* award = Obj("Canvas/Panel/Award Button");
  ASSERT_NE(award, nullptr);
  auto* collider = award->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(collider, nullptr);
  collider->SetEnabled(false);  // as the menu does before it opens the gate

  OpenAndSettle();
  TapObject(Obj("kidsLock/Images/Btn_Close"));
  h->RunSeconds(0.4);
  EXPECT_FALSE(GateShown());
  // Closing is neither a pass nor a failure, so the caller hears nothing, and the award button
  // must get its collider back all the same.
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(collider->enabled());

  // The first closing turned the collider on, so it is turned off again to make the second check
  // mean something.
  collider->SetEnabled(false);
  KidsLock* gate = OpenAndSettle();
  // A digit already typed must not turn the back key's closing into a failed try.
  Type({gate->answers[0]});
  h->PressBack();
  h->RunSeconds(0.4);
  EXPECT_FALSE(GateShown());
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(GateStates(trace), (std::vector<std::string>{"open", "closed", "open", "closed"}));
}

// The menu has its own use for the back key, so the gate has to keep both presses to itself,
// including the one that arrives while it is closing.
TEST_F(KidsLockTest, OnTheMenuTheBackKeyOnlyClosesTheGateAndNeverQuits) {
  OpenAndSettle();
  h->PressBack();
  h->RunFrames(1);
  h->PressBack();  // a second press while it closes
  h->RunSeconds(0.5);
  EXPECT_FALSE(GateShown());
  EXPECT_FALSE(E().quitRequested());
  EXPECT_FALSE(AndroidApplication::Instance()->IsExit()) << "no exit toast for the gate's back";
  EXPECT_TRUE(results.empty());
}

TEST_F(KidsLockTest, AClosePressedWhileARightAnswerIsCheckedStillTellsTheCallerOnce) {
  KidsLock* gate = OpenAndSettle();
  Type(gate->answers);
  // The right digits are in, but the outcome may still be waiting to be told. Closing must hand it
  // over, and the second call must not hand it over twice.
  gate->Close();
  gate->Close();
  h->RunSeconds(0.5);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(KidsLockTest, AReopeningWhileARightAnswerIsCheckedTellsTheFirstCallerFirst) {
  KidsLock* gate = OpenAndSettle();
  Type(gate->answers);
  std::vector<bool> second;
  KidsLock::Open([&](bool passed) { second.push_back(passed); }, SystemLanguage::English);
  // Checked without running a frame after Open: the first caller's outcome is delivered within
  // that call, before the gate is taken over by the second caller.
  EXPECT_EQ(results, std::vector<bool>{true});
  h->RunSeconds(0.5);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(second.empty()) << "the new opening waits for its own digits";
  EXPECT_TRUE(GateShown());
}

TEST_F(KidsLockTest, PicturesAreBuiltOnlyForANewLanguage) {
  KidsLock* gate = OpenAndSettle(SystemLanguage::English);
  EXPECT_EQ(SpriteName(gate->title), "KidsLock/Images/res-en/title");
  gate->Close();
  h->RunSeconds(0.4);
  // Marks the pictures: a rebuild would put them back.
  gate->title->SetSprite(nullptr);
  // Both the title and a comma are cleared, so the test notices a rebuild of either kind of
  // picture.
  gate->wordNumsCommaImages[0]->SetSprite(nullptr);
  KidsLock* again = OpenAndSettle(SystemLanguage::English);
  EXPECT_EQ(again, gate) << "one gate, reused";
  EXPECT_EQ(SpriteName(gate->title), "<none>");
  EXPECT_EQ(SpriteName(gate->wordNumsCommaImages[0]), "<none>");
  EXPECT_EQ(gate->Language(), SystemLanguage::English);

  // The change of language is what brings the cleared pictures back, now from the Korean folder.
  OpenAndSettle(SystemLanguage::Korean);
  EXPECT_EQ(gate->Language(), SystemLanguage::Korean);
  EXPECT_EQ(SpriteName(gate->title), "KidsLock/Images/res-ko/title");
  EXPECT_EQ(SpriteName(gate->wordNumsCommaImages[0]),
            "KidsLock/Images/res-ko/kidslock_wordnum_comma");
  EXPECT_EQ(SpriteName(gate->wordNumsImages[2]),
            "KidsLock/Images/res-ko/kidslock_wordnum_" + std::to_string(gate->answers[2]));
  // A reopening resets the counters.
  Type(Wrong(gate->answers));
  // The miss raises tryCount to 1, so the 0 after reopening comes from a reset.
  h->RunSeconds(0.5);
  OpenAndSettle(SystemLanguage::Korean);
  EXPECT_EQ(gate->tryCount, 0);
}

TEST_F(KidsLockTest, ALanguageWithoutNumberWordsFallsBackToEnglishWithALogLine) {
  // Cleared first, so the line found below was written by this opening.
  engine::Log::ClearEntries();
  KidsLock* gate = OpenAndSettle(SystemLanguage::French);
  EXPECT_TRUE(engine::Log::Contains("KidsLock: no number words in French"));
  EXPECT_EQ(SpriteName(gate->title), "KidsLock/Images/res-en/title");
  // The digits are still checked as usual: the fallback changes the pictures, not the gate's
  // rules.
  Type(gate->answers);
  h->RunSeconds(0.5);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(KidsLockTest, ASceneChangeTakesTheGateAlongAndTheNextOpeningMakesANewOne) {
  KidsLock* gate = OpenAndSettle();
  Type(gate->answers);  // decided, not yet told
  h->LoadScene("AwardScene");
  h->RunFrames(2);
  // The old pointer must not be used after the load, as the object went with its scene; the static
  // instance reads as null instead.
  EXPECT_EQ(KidsLock::instance.get(), nullptr);
  EXPECT_EQ(results, std::vector<bool>{true}) << "a decided outcome is not lost";
  h->RunSeconds(0.5);
  EXPECT_EQ(results.size(), 1u);

  KidsLock* fresh = OpenAndSettle();
  ASSERT_NE(fresh, nullptr);
  // The new gate belongs to the scene that is active when it is opened, and so goes away with that
  // one.
  EXPECT_EQ(fresh->gameObject()->scene()->name(), "AwardScene");
  EXPECT_EQ(SpriteName(fresh->title), "KidsLock/Images/res-en/title") << "built for the new gate";
}

// A screen size in pixels and the matchWidthOrHeight expected for it, where 0 follows the width
// and 1 the height.
struct ScreenCase {
  const char* name;
  int w, h;
  float match;
};
class KidsLockScreenTest : public KidsLockTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // Takes the place of the parent's SetUp, because the screen size has to be in the configuration
  // before the harness is made.
  void SetUp() override {
    auto config = engine::testing::Harness::DefaultConfig();
    config.device.screenWidth = GetParam().w;
    config.device.screenHeight = GetParam().h;
    Make(config);
    h->LoadScene("MainScene");
    h->RunFrames(2);
  }
};

TEST_P(KidsLockScreenTest, TheCanvasMatchesWidthInPortraitAndHeightInLandscape) {
  KidsLock* gate = OpenAndSettle();
  auto* scaler = gate->GetComponent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  // 720 by 1280 is taller than wide and gives 0; 1280 by 720 and 1024 by 768 are wider than tall
  // and give 1.
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, GetParam().match);
  // Every key is on the screen and takes its digit.
  Type(gate->answers);
  h->RunSeconds(0.5);
  EXPECT_EQ(results, std::vector<bool>{true});
}
INSTANTIATE_TEST_SUITE_P(Screens, KidsLockScreenTest,
                         ::testing::Values(ScreenCase{"Portrait", 720, 1280, 0.0f},
                                           ScreenCase{"Landscape", 1280, 720, 1.0f},
                                           ScreenCase{"Tablet", 1024, 768, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
