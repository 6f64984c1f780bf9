/*
 * Checks the loop that runs one coroutine per game state, and the timer routine. The test manager
 * writes down each state entry with its frame number, so a test can compare which state began and
 * exactly when. A request sets a flag that the running state polls after its waits; once the state
 * returns, the loop starts the requested one, or the same one again if nothing was asked for.
 * Frame numbers are compared relative to a base taken in the test, and the harness steps at 1/60 s
 * a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/testing/Harness.h"
#include "foundation/EnumTraits.h"
#include "foundation/RoutineUtils.h"
#include "foundation/SceneManager.h"
#include "tests/support/foundation/FoundationFixture.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;

enum class TestState { Alpha, Beta, Gamma };
template <>
struct engine::EnumMembers<TestState> {
  static constexpr std::array<std::pair<TestState, std::string_view>, 3> members{
      {{TestState::Alpha, "Alpha"}, {TestState::Beta, "Beta"}, {TestState::Gamma, "Gamma"}}};
};

// Each state notes its entries; behaviour per state is set by the test.
class TestManager : public SceneManager<TestState> {
 public:
  std::vector<std::string> entries;
  // Runs parallel to entries: item i is the flag as entry i saw it.
  std::vector<bool> newStateAtEntry;
  int alphaWaitFrames = 1;
  double betaWaitSeconds = 0;
  bool alphaRequestsBeta = false;

  using SceneManager<TestState>::SetGameState;
  bool NewStateFlag() const { return isNewState; }
  void Request(TestState s) { SetGameState(s); }

 protected:
  Routine StateRoutine(TestState s) override {
    switch (s) {
      case TestState::Alpha:
        return Alpha();
      case TestState::Beta:
        return Beta();
      case TestState::Gamma:
        return Gamma();
    }
    // Reached only by a value outside the three enumerators.
    return {};
  }

 private:
  void Enter(const char* name) {
    entries.push_back(std::string(name) + "@" + std::to_string(engine::Time::frameCount()));
    newStateAtEntry.push_back(isNewState);
  }
  Routine Alpha() {
    Enter("Alpha");
    // A count of 0 ends the state within its first step, 1 ends it a frame later, and 1000
    // outlasts these tests, so that only a request ends it.
    for (int i = 0; i < alphaWaitFrames; ++i) {
      co_await NextFrame();
      if (isNewState) co_return;
    }
    if (alphaRequestsBeta) SetGameState(TestState::Beta);
  }
  Routine Beta() {
    Enter("Beta");
    // A request doesn't cut this wait short: the flag is looked at only once the wait is over.
    if (betaWaitSeconds > 0) co_await WaitForSeconds(betaWaitSeconds);
    if (isNewState) co_return;
    for (;;) {
      co_await NextFrame();
      if (isNewState) co_return;
    }
  }
  Routine Gamma() {
    Enter("Gamma");
    for (;;) {
      co_await NextFrame();
      if (isNewState) co_return;
    }
  }
};
PD_COMPONENT(TestManager);

class SceneManagerTest : public FoundationTest {
 protected:
  // The object is inactive while the component is added, since enabling starts the loop at once
  // and Alpha would otherwise run before setup has set its fields.
  TestManager* Make(std::function<void(TestManager&)> setup) {
    auto* obj = engine::GameObject::Create("Manager");
    obj->SetActive(false);
    auto* m = obj->AddComponent<TestManager>();
    setup(*m);
    obj->SetActive(true);
    return m;
  }
  // Set base before calling this. Creating a manager runs no frame, so base may be taken before or
  // after Make.
  std::string At(const char* state, int frameOffset) {
    return std::string(state) + "@" + std::to_string(base + frameOffset);
  }
  uint64_t base = 0;
};

TEST_F(SceneManagerTest, MainLoopStartsOnEnableAndRestartsAStateThatEndsWithoutRequest) {
  base = engine::Time::frameCount();
  auto* m = Make([](TestManager& t) { t.alphaWaitFrames = 1; });
  // The first state begins during enabling, before any frame runs.
  ASSERT_EQ(m->entries.size(), 1u);
  h->RunFrames(2);
  // Each frame the state ends and starts again at once, in the same frame.
  EXPECT_THAT(m->entries, testing::ElementsAre(At("Alpha", 0), At("Alpha", 1), At("Alpha", 2)));
}

TEST_F(SceneManagerTest, OnlyTheLastOfTwoRequestsCountsAndIsNewStateSpansTheGap) {
  auto* m = Make([](TestManager& t) { t.alphaWaitFrames = 1000; });
  base = engine::Time::frameCount();
  m->Request(TestState::Beta);
  m->Request(TestState::Gamma);
  EXPECT_TRUE(m->NewStateFlag());
  h->RunFrames(1);
  // Only Alpha and Gamma were entered; Beta was replaced before the loop got to it.
  ASSERT_EQ(m->entries.size(), 2u);
  EXPECT_EQ(m->entries[1], At("Gamma", 1));
  EXPECT_FALSE(m->newStateAtEntry[1]);  // cleared before the new routine's first step
  EXPECT_FALSE(m->NewStateFlag());
}

TEST_F(SceneManagerTest, RequestingTheCurrentStateRestartsIt) {
  auto* m = Make([](TestManager& t) { t.alphaWaitFrames = 1000; });
  base = engine::Time::frameCount();
  // The flag goes up even though the state stays the same, so Alpha leaves on the next frame and
  // begins anew.
  m->Request(TestState::Alpha);
  h->RunFrames(1);
  EXPECT_THAT(m->entries, testing::ElementsAre(At("Alpha", 0), At("Alpha", 1)));
}

TEST_F(SceneManagerTest, ARequestDuringASecondsWaitTakesEffectWhenTheWaitEnds) {
  auto* m = Make([](TestManager& t) {
    // With no wait, Alpha requests Beta in its first step, so Make returns with Beta already
    // current and waiting.
    t.alphaWaitFrames = 0;
    t.alphaRequestsBeta = true;
    t.betaWaitSeconds = 1.0;
  });
  base = engine::Time::frameCount();
  ASSERT_EQ(m->CurrentState(), TestState::Beta);
  m->Request(TestState::Gamma);  // as a click handler would, right away
  // 1 s is 60 frames: after 59 Beta still waits, and in the 60th the wait ends and Gamma begins in
  // that same frame.
  h->RunFrames(59);
  EXPECT_EQ(m->entries.back(), At("Beta", 0));
  h->RunFrames(1);
  EXPECT_EQ(m->entries.back(), At("Gamma", 60));
}

TEST_F(SceneManagerTest, DeactivationStopsTheLoopAndEnablingStartsAFreshOneFromTheCurrentState) {
  auto* m = Make([](TestManager& t) { t.alphaWaitFrames = 1000; });
  m->Request(TestState::Gamma);
  h->RunFrames(1);
  m->gameObject()->SetActive(false);
  size_t n = m->entries.size();
  h->RunFrames(5);
  EXPECT_EQ(m->entries.size(), n);
  // The current state outlives the deactivation: Gamma begins again, not Alpha, and does so before
  // any frame runs.
  m->gameObject()->SetActive(true);
  ASSERT_EQ(m->entries.size(), n + 1);
  EXPECT_TRUE(m->entries.back().starts_with("Gamma@"));
}

namespace {
struct Host : engine::Component {};
}  // namespace

TEST_F(SceneManagerTest, TimerCallsItsCallbacksAsTheFrameTimeAccumulates) {
  auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  std::vector<std::string> log;
  // Builds a callback that reads the frame number when it is called, not when it is made. It holds
  // the log by reference, so the log must outlive the routine.
  auto note = [&](const char* s) {
    return [&log, s] {
      log.push_back(std::string(s) + "@" + std::to_string(engine::Time::frameCount()));
    };
  };
  base = engine::Time::frameCount();
  // Even a timer of 0 s needs one frame: only then does the sum exceed 0, so the last callback
  // comes at frame 1.
  host->StartRoutine(RoutineUtils::Timer(0, note("pre"), note("bg"), note("post")));
  h->RunFrames(3);
  EXPECT_THAT(log, testing::ElementsAre(At("pre", 0), At("bg", 1), At("post", 1)));

  // 0.06 s at 1/60 s a frame: the sum first exceeds it once four frame times are in.
  log.clear();
  base = engine::Time::frameCount();
  host->StartRoutine(RoutineUtils::Timer(0.06f, note("pre"), note("bg"), note("post")));
  // Three frames make 0.05 s and four 0.067 s. The two spare frames would show any tick after the
  // end.
  h->RunFrames(6);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.starts_with("bg"); }), 4);
  EXPECT_EQ(log.back(), At("post", 4));
}

TEST_F(SceneManagerTest, TimerNeverFinishesWhileTimeIsFrozenButKeepsTicking) {
  auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  int bg = 0;
  bool post = false;
  engine::Time::SetTimeScale(0);
  auto handle = host->StartRoutine(RoutineUtils::Timer(
      0.1f, nullptr, [&] { ++bg; }, [&] { post = true; }));
  // Each frame still ticks, but adds 0 to the sum, so the end is never reached.
  h->RunFrames(100);
  EXPECT_EQ(bg, 100);
  EXPECT_FALSE(post);
  EXPECT_TRUE(handle.IsRunning());
  engine::Time::SetTimeScale(1);
  // 0.1 s takes six or seven frames, depending on rounding, as the sum must exceed it; ten leave
  // room.
  h->RunFrames(10);
  EXPECT_TRUE(post);
}
