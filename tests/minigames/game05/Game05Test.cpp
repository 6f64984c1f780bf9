/*
 * Plays the fifth mini-game in GameScene_05: tapping the police car speeds it up until it touches
 * the criminal's car, and that catch leads through the arrest walk and the reward to the ending.
 * Tests steer the chase by tapping or by setting the car's speed, rates and position directly,
 * then compare the phase, the static catch event and the times of the closing steps. Checks of the
 * driving wait for the Tracking phase first, since the cars are still driving in before it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/CameraFade.h"
#include "minigames/game05/ChaseScenery.h"
#include "minigames/game05/FifthGameManager.h"
#include "minigames/game05/FifthGamePolice.h"
#include "minigames/game05/LastGamePolice.h"
#include "tests/support/minigames/SceneFixture.h"
#include "tests/support/Traced.h"

namespace {

using Phase = FifthGameState;

class Game05Test : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    h->LoadScene("GameScene_05");
    h->RunFrames(1);
    manager = Find<FifthGameManager>();
    ASSERT_NE(manager, nullptr);
    car = Find<FifthGamePolice>();
    ASSERT_NE(car, nullptr);
    FifthGamePolice::OnArrestedHandler.Add(this, &catches, [this] { ++catches; });
  }
  void TearDown() override {
    // Takes out this fixture's listeners and leaves others in place; the handler is static and
    // would otherwise keep a lambda whose `this` is gone.
    FifthGamePolice::OnArrestedHandler.RemoveAll(this);
    SceneTest::TearDown();
  }

  bool RunUntilState(Phase s, double seconds = 5) {
    return h->RunUntil([&] { return manager->CurrentState() == s; }, seconds);
  }
  void TapCar() { TapObject(car->transform().Find("Body/Car")->gameObject()); }
  float CarX() const { return car->transform().localPosition().x; }
  void PutCarAt(float x) {
    auto p = car->transform().localPosition();
    p.x = x;
    car->transform().SetLocalPosition(p);
  }
  // Holds the car still: no speed, no reducer effect.
  void Calm() {
    // Tests that need a certain speed or rate set it after this call, or it would be wiped.
    car->speed = 0;
    car->reduceRate = 0;
  }
  // Puts the police car's nose against the criminal's car: the next physics step catches.
  void Catch() {
    // The first find may be either car, so it is just a starting value; the loop then settles on a
    // body that is not the police car.
    auto* criminal = E().FindObjectOfType<engine::Rigidbody2D>();
    for (auto* b : E().FindObjectsOfType<engine::Rigidbody2D>())
      if (b->gameObject() != car->gameObject()) criminal = b;
    auto p = car->transform().position();
    // Three units to the left is close enough for the colliders to meet. Waiting for isEndGame
    // shows that the catch was taken, so callers go on with the chase already over.
    p.x = criminal->transform().position().x - 3.0f;
    car->transform().SetPosition(p);
    ASSERT_TRUE(h->RunUntil([&] { return car->isEndGame; }, 1));
  }
  engine::GameObject* Hint() { return manager->tutorialObject.get(); }

  FifthGameManager* manager = nullptr;
  FifthGamePolice* car = nullptr;
  int catches = 0;
};

TEST_F(Game05Test, TheChaseOpensWithTheCarsDrivingInAndTheCriminalsHandsInTheTopsColour) {
  EXPECT_EQ(manager->CurrentState(), Phase::TrackingIntroPhase);
  EXPECT_TRUE(Active("TrackingPanel"));
  EXPECT_FALSE(Active("ArrestPanel"));
  auto figures = E().FindObjectsOfType<Suspect>();
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_TRUE(figures[0]->IsCriminal());
  char wheel[48], up[48];
  std::snprintf(wheel, sizeof wheel, "Game05/Hands/wheel_%02d",
                CharacterManager::criminalData.topNumber);
  std::snprintf(up, sizeof up, "Game05/Hands/up_%02d", CharacterManager::criminalData.topNumber);
  for (auto& slot : manager->handCrSlots) EXPECT_EQ(slot->sprite.path, wheel);
  ASSERT_EQ(manager->handEndSlots.size(), 2u);
  for (auto& slot : manager->handEndSlots) EXPECT_EQ(slot->sprite.path, up);
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  // The chase phase starts when the drive-in ends, so the expected time is read from the tween and
  // follows a change of its length in the scene.
  EXPECT_NEAR(Now(), manager->introTween->duration, 3 * FrameTime());
}

TEST_F(Game05Test, TapsAddSpeedUpToTheCeilingAndTheReducerTakesItAwayEverySecond) {
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  Calm();
  car->increaseRate = 10;
  car->maxSpeed = 25;
  std::vector<float> taps;
  for (int i = 0; i < 4; ++i) {
    // With 10 a tap and a ceiling of 25, the third tap would give 30 and is held at 25, as is the
    // fourth.
    TapCar();
    taps.push_back(car->speed);
  }
  EXPECT_EQ(taps, (std::vector<float>{10, 20, 25, 25}));
  EXPECT_TRUE(FifthGamePolice::IsMovingCar);
  EXPECT_EQ(State(car->gameObject()), "Touch");

  car->reduceRate = 5;
  std::vector<float> falls;
  std::vector<double> at;
  while (falls.size() < 6) {
    const float before = car->speed;
    // Waits for the next change, up to 1.5 seconds, longer than the one-second beat. Once the
    // speed is 0 nothing changes, the wait runs out and the loop records a second 0 before it
    // leaves; hence two zeros after 20, 15, 10 and 5.
    const bool changed = h->RunUntil([&] { return car->speed != before; }, 1.5);
    falls.push_back(car->speed);
    at.push_back(Now());
    if (!changed) break;
  }
  EXPECT_EQ(falls, (std::vector<float>{20, 15, 10, 5, 0, 0}));
  // Starts with the gap after the first fall, as the first fall itself depends on where in its
  // beat the reducer was, and leaves out the last entry, which is the time of the expired wait.
  for (size_t i = 1; i + 1 < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 1.0, 2.5 * FrameTime());
}

TEST_F(Game05Test, SpeedBecomesVelocityOnThePhysicsStep) {
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  Calm();
  // Set after Calm, whose zero rate keeps it at 300. Times 0.05 and 0.02 that is 0.3 units a
  // second; less the slide of 0.025 a second, two seconds bring 0.55.
  car->speed = 300;
  const float x0 = CarX();
  h->RunSeconds(2);
  auto* body = car->GetComponent<engine::Rigidbody2D>();
  EXPECT_FLOAT_EQ(body->velocity.x, 300 * 0.05f * 0.02f);
  EXPECT_FLOAT_EQ(body->velocity.y, 0);
  // 0.3 units a second forward, 0.025 back while right of the start.
  EXPECT_NEAR(CarX() - x0, 2 * (0.3 - 0.025), 0.02);
}

// Where the untapped car starts (relative to where it was made) -> where it is 2 s later.
struct Drift {
  const char* name;
  float offset;
  float after;
};
class Game05DriftTest : public Game05Test, public ::testing::WithParamInterface<Drift> {};

TEST_P(Game05DriftTest, AnUntappedCarSlidesBackButNeverPastItsStart) {
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  Calm();
  // The slide is 0.025 a second, 0.05 in all. From 1.0 ahead the car reaches 0.95; from 0.02 ahead
  // it would pass the start by 0.03 and is stopped at 0; at or behind the start it does not move.
  PutCarAt(car->startPosition + GetParam().offset);
  h->RunSeconds(2);
  EXPECT_NEAR(CarX() - car->startPosition, GetParam().after, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Game05DriftTest,
                         ::testing::Values(Drift{"AheadSlidesBack", 1.0f, 1.0f - 0.05f},
                                           Drift{"JustAheadStopsAtTheStart", 0.02f, 0.0f},
                                           Drift{"AtTheStartStays", 0.0f, 0.0f},
                                           Drift{"BehindTheStartStays", -0.5f, -0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game05Test, TheTapHintShowsThreeSecondsIntoTheChaseOnlyWhenUntapped) {
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  const double start = Now();
  ASSERT_TRUE(h->RunUntil([&] { return Hint()->activeSelf(); }, 4));
  EXPECT_NEAR(Now() - start, FifthGameManager::kHintDelay, 2.5 * FrameTime());
  h->RunFrames(1);
  EXPECT_EQ(State(Hint()), "Tap");
  TapCar();
  h->RunFrames(1);
  EXPECT_FALSE(Hint()->activeSelf());
  h->RunSeconds(4);
  EXPECT_FALSE(Hint()->activeSelf()) << "the first tap hides it for good";
}

TEST_F(Game05Test, ATapBeforeTheHintIsDueKeepsItAway) {
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  h->RunSeconds(1);
  TapCar();
  // One second before the tap and four after it pass the three-second mark either way, whether
  // counted from the start of the chase or from the tap.
  h->RunSeconds(4);
  EXPECT_FALSE(Hint()->activeSelf());
}

// The scene's speeds: a child tapping steadily catches the car in about 10 to 20 seconds.
class Game05PaceTest : public Game05Test, public ::testing::WithParamInterface<double> {};

TEST_P(Game05PaceTest, SteadyTappingCatchesTheCriminalInTenToTwentySeconds) {
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  const double first = Now();
  while (!car->isEndGame && Now() - first < 40) {
    TapCar();
    h->RunSeconds(GetParam() - 2 * FrameTime());
  }
  ASSERT_TRUE(car->isEndGame);
  EXPECT_GE(Now() - first, 10 - GetParam());
  EXPECT_LE(Now() - first, 20);
}

INSTANTIATE_TEST_SUITE_P(TapIntervals, Game05PaceTest, ::testing::Values(0.3, 0.5, 1.0),
                         [](const auto& info) {
                           return "Every" + std::to_string(static_cast<int>(info.param * 1000)) +
                                  "ms";
                         });

TEST_F(Game05Test, TheCatchEndsTheChaseOnceThenWhiteThenTheOfficerWalksUp) {
  test_support::TraceCapture trace;
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  TapCar();
  Catch();
  const double caught = Now();
  EXPECT_EQ(catches, 1);
  EXPECT_EQ(car->speed, 0);
  EXPECT_TRUE(Active("TrackingPanel/Cars/Catch"));
  EXPECT_FALSE(car->GetComponent<engine::BoxCollider2D>()->enabled());
  for (auto* c : E().FindObjectsOfType<engine::BoxCollider2D>(true)) {
    if (c->gameObject()->name() == "CriminalCar") {
      EXPECT_FALSE(c->enabled());
    }
  }
  EXPECT_EQ(trace.Sounds("catch"), 1);

  // Taps and bumps after the catch change nothing.
  const float x = CarX();
  // Calls the handler directly: the collider is off now, so a tap on the screen would not prove
  // that the handler itself refuses.
  car->OnClick();
  h->RunSeconds(0.5);
  EXPECT_EQ(car->speed, 0);
  EXPECT_EQ(CarX(), x);
  EXPECT_EQ(catches, 1);

  ASSERT_TRUE(h->RunUntil([&] { return Active("TrackingPanel/CaughtStamp"); }, 2));
  // The times in this test run from the catch: the stamp at 0.9 seconds, the white from 2.0, and
  // the arrest phase at 3.0, one second into the white.
  EXPECT_NEAR(Now() - caught, 0.9, 3 * FrameTime());
  EXPECT_TRUE(CameraFade::Exists() == false);
  ASSERT_TRUE(h->RunUntil([] { return CameraFade::Exists(); }, 3));
  EXPECT_NEAR(Now() - caught, 2.0, 3 * FrameTime());
  EXPECT_TRUE(Active("TrackingPanel")) << "the chase stays in view under the white";
  ASSERT_TRUE(RunUntilState(Phase::Arrest, 3));
  EXPECT_NEAR(Now() - caught, 3.0, 3 * FrameTime());
  h->RunFrames(1);
  EXPECT_TRUE(Active("ArrestPanel"));
  EXPECT_FALSE(Active("TrackingPanel"));
  auto figures = E().FindObjectsOfType<Suspect>();
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_TRUE(figures[0]->IsCriminal());
  EXPECT_EQ(trace.Sounds("arrest"), 1) << "the whistle as the walk begins";
}

TEST_F(Game05Test, TheSceneryScrollsSeamlesslyAndComesToRestWithTheCatch) {
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  auto strips = E().FindObjectsOfType<ChaseScenery>();
  ASSERT_GE(strips.size(), 3u);
  for (int frame = 0; frame < 240; ++frame) {
    h->RunFrames(1);
    for (auto* s : strips) {
      const float x = s->transform().localPosition().x;
      // A strip repeats every `period`, so its x has to stay between -period and 0; further out,
      // the end of the pattern could come into view. The 1e-3 allows for float rounding.
      ASSERT_GT(x, -s->period - 1e-3f) << s->gameObject()->name() << " ran off its pattern";
      ASSERT_LE(x, 0.0f);
    }
  }
  Catch();
  // The first second lets the strips come to rest; positions taken then must be unchanged a second
  // later.
  h->RunSeconds(1);
  std::vector<float> rest;
  for (auto* s : strips) rest.push_back(s->transform().localPosition().x);
  h->RunSeconds(1);
  for (size_t i = 0; i < strips.size(); ++i) {
    EXPECT_EQ(strips[i]->speed, 0) << strips[i]->gameObject()->name();
    EXPECT_EQ(strips[i]->transform().localPosition().x, rest[i]);
  }
}

TEST_F(Game05Test, TheEndOfTheWalkBringsBadgeAndStampAndTheEndingExactlyOnce) {
  test_support::TraceCapture trace;
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  Catch();
  ASSERT_TRUE(RunUntilState(Phase::Arrest, 4));
  const double arrest = Now();
  ASSERT_TRUE(RunUntilState(Phase::Reward, 4));
  const double reward = Now();
  EXPECT_GT(reward - arrest, 2.0) << "the officer walks up first";
  const double tolerance = 3 * FrameTime();
  ASSERT_TRUE(h->RunUntil([&] { return Active("Canvas/Badge"); }, 3));
  // The reward runs on fixed marks: the badge at 1 second, the stamp at 4 and the loading scene at
  // 5.
  EXPECT_NEAR(Now() - reward, 1.0, tolerance);
  EXPECT_EQ(BaseGameManager::Find()->badgeSlot->sprite.path, "UI/Frame/badge_05");
  ASSERT_TRUE(h->RunUntil([&] { return !BaseGameManager::array.empty(); }, 5));
  EXPECT_NEAR(Now() - reward, 4.0, tolerance);
  EXPECT_EQ(BaseGameManager::array, std::vector<int>{4});
  EXPECT_FALSE(Active("Canvas/NextButton")) << "game five goes on by itself";
  ASSERT_TRUE(h->RunUntil([&] { return trace.Loads("LoadingScene") > 0; }, 3));
  EXPECT_NEAR(Now() - reward, 5.0, tolerance + FrameTime());
  ASSERT_TRUE(h->RunUntil(
      [] {
        auto* s = engine::Scenes::GetActiveScene();
        return s && s->name() == "EndingScene";
      },
      10));
  // An extra second gives a repeated load time to appear before the counts are checked.
  h->RunSeconds(1);
  EXPECT_EQ(trace.Loads("LoadingScene"), 1);
  EXPECT_EQ(trace.Loads("EndingScene"), 1);
}

// Walk event texts: how they read, and whether the manager reacts.
struct WalkEvent {
  const char* name;
  const char* text;
  LastGamePolice::AnimationType type;
  LastGamePolice::AnimationState state;
  // What Parse should return. It is true for None_None although both values are None, so the
  // values alone do not tell a bad text from a good one.
  bool valid;
};
class Game05WalkEventTest : public Game05Test, public ::testing::WithParamInterface<WalkEvent> {};

TEST_P(Game05WalkEventTest, TypeAndStateAreReadByNameWithoutRegardToCase) {
  test_support::TraceCapture trace;
  const WalkEvent& w = GetParam();
  // Left without values: Parse has to write both even when it returns false, since they are
  // compared with None for the bad texts.
  LastGamePolice::AnimationType type;
  LastGamePolice::AnimationState state;
  EXPECT_EQ(LastGamePolice::Parse(w.text, type, state), w.valid);
  EXPECT_EQ(type, w.type);
  EXPECT_EQ(state, w.state);

  engine::Log::ClearEntries();
  std::vector<std::pair<LastGamePolice::AnimationType, LastGamePolice::AnimationState>> told;
  // The lambda holds a reference to the local vector, so it is removed again before the test ends;
  // the vector's address serves as its key.
  LastGamePolice::OnAnimationHandler.Add(this, &told,
                                         [&](auto t, auto s) { told.emplace_back(t, s); });
  auto* officer = E().FindObjectOfType<LastGamePolice>(true);
  ASSERT_NE(officer, nullptr);
  officer->PrintEvent(w.text);
  LastGamePolice::OnAnimationHandler.Remove(this, &told);
  // A bad text is still passed on once, as None and None, with an error in the log.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], std::make_pair(w.type, w.state));
  EXPECT_EQ(engine::Log::Contains("[Error] LastGamePolice"), !w.valid);
  const bool ends = w.type == LastGamePolice::AnimationType::Move &&
                    w.state == LastGamePolice::AnimationState::End;
  const bool starts = w.type == LastGamePolice::AnimationType::Move &&
                      w.state == LastGamePolice::AnimationState::Start;
  EXPECT_EQ(manager->isAnimationEnd, ends);
  h->RunFrames(1);
  EXPECT_EQ(trace.Sounds("arrest"), starts ? 1 : 0);
}

using T = LastGamePolice::AnimationType;
using S = LastGamePolice::AnimationState;
// The bad texts fail in different ways: nothing at all, no separator, an unknown name on either
// side, empty names, and a second underscore.
INSTANTIATE_TEST_SUITE_P(
    Texts, Game05WalkEventTest,
    ::testing::Values(WalkEvent{"MoveStart", "Move_Start", T::Move, S::Start, true},
                      WalkEvent{"LowerCaseEnd", "move_end", T::Move, S::End, true},
                      WalkEvent{"MixedCase", "MOVE_sTaRt", T::Move, S::Start, true},
                      WalkEvent{"NoneNone", "None_None", T::None, S::None, true},
                      WalkEvent{"Empty", "", T::None, S::None, false},
                      WalkEvent{"NoUnderscore", "MoveEnd", T::None, S::None, false},
                      WalkEvent{"UnknownType", "Jump_End", T::None, S::None, false},
                      WalkEvent{"UnknownState", "Move_Fly", T::None, S::None, false},
                      WalkEvent{"OnlyUnderscore", "_", T::None, S::None, false},
                      WalkEvent{"SecondUnderscore", "Move_End_", T::None, S::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game05Test, WhilePausedTheCarNeitherSlowsNorMoves) {
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  // Calm is not used here, so the scene's own reducer would lower the speed if the pause did not
  // hold it.
  car->speed = 200;
  BaseGameManager::IsGamePaused = true;
  h->RunFrames(2);
  const float speed = car->speed, x = CarX();
  TapCar();  // the pause card is in the way: no tap gets through to the car
  h->RunSeconds(3);
  EXPECT_EQ(car->speed, speed);
  EXPECT_EQ(CarX(), x);
  BaseGameManager::IsGamePaused = false;
  // Just over the reducer's one-second beat, so at least one reduction falls within it.
  h->RunSeconds(1.1);
  EXPECT_LT(car->speed, speed);
  EXPECT_GT(CarX(), x);
}

class Game05BackTest : public Game05Test, public ::testing::WithParamInterface<Phase> {};

TEST_P(Game05BackTest, TheBackKeyLeavesCleanly) {
  engine::Log::ClearEntries();
  ASSERT_TRUE(RunUntilState(Phase::Tracking, 3));
  TapCar();
  // Arrest and Reward are reached through a catch; for Tracking the key comes in mid-chase, with
  // the car just tapped.
  if (GetParam() != Phase::Tracking) {
    Catch();
    ASSERT_TRUE(RunUntilState(GetParam(), 8));
  }
  ASSERT_TRUE(BackToTheMenu());
  // Ten more frames give delayed work from the old scene a chance to fail before the log is read.
  h->RunFrames(10);
  EXPECT_FALSE(engine::Log::Contains("[Exception]"));
  EXPECT_EQ(E().FindObjectOfType<FifthGameManager>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Phases, Game05BackTest,
                         ::testing::Values(Phase::Tracking, Phase::Arrest, Phase::Reward),
                         [](const auto& info) { return engine::EnumToString(info.param); });

}  // namespace
