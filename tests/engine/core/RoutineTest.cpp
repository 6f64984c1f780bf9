/*
 * Checks in which frame a routine starts, waits, resumes and stops, using notes stamped with the
 * frame count. SetUp loads a scene and puts a Runner on a new object; the tests start routines on
 * that Runner, move time on with h, then read its log or a flag. Starting a routine runs it at
 * once up to its first wait, so notes made before any frame is run carry the current frame number.
 */
#include "engine/Log.h"
#include "engine/Time.h"
#include "tests/support/engine/EngineFixture.h"

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Time;
using engine::WaitForSeconds;

namespace {

// Owns the routines and also collects what they write. An entry is the text, an @ and the frame
// count, so comparing one string checks both what happened and when.
struct Runner : engine::Component {
  std::vector<std::string> log;
  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

Routine WaitThenNote(Runner* r, double seconds) {
  r->Note("begin");
  co_await WaitForSeconds(seconds);
  r->Note("end");
}

Routine Child(Runner* r, int frames) {
  r->Note("child");
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  r->Note("child-done");
}

// Awaits the handle of a child started on the same Runner, so the last note can be written only
// after Child has run to its end.
Routine Parent(Runner* r) {
  r->Note("parent");
  co_await r->StartRoutine(Child(r, 2));
  r->Note("parent-resumed");
}

}  // namespace

class RoutineTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    h->LoadScene("Other");
    runner = GameObject::Create("Runner")->AddComponent<Runner>();
  }
  Runner* runner = nullptr;
};

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWait) {
  runner->StartRoutine(WaitThenNote(runner, 1));
  ASSERT_EQ(runner->log.size(), 1u);
  EXPECT_EQ(runner->log[0], "begin@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, SecondsWaitResumesInFirstFrameReachingTheDuration) {
  // At 1/60 s a frame, one second is reached after exactly 60 frames.
  uint64_t start = Time::frameCount();
  runner->StartRoutine(WaitThenNote(runner, 1.0));
  h->RunFrames(59);
  EXPECT_EQ(runner->log.size(), 1u);
  h->RunFrames(1);
  ASSERT_EQ(runner->log.size(), 2u);
  EXPECT_EQ(runner->log[1], "end@" + std::to_string(start + 60));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
  bool real = false;
  struct RealWaiter {
    // The flag comes in as a parameter because a coroutine keeps copies of its parameters across
    // waits; the variable it points at must outlive the routine.
    static Routine Run(bool* flag) {
      co_await engine::WaitForSecondsRealtime(0.5);
      *flag = true;
    }
  };
  runner->StartRoutine(WaitThenNote(runner, 0.5));
  runner->StartRoutine(RealWaiter::Run(&real));
  // Both routines are already waiting when time is frozen. The two seconds that follow end the 0.5
  // s realtime wait but add nothing to the scaled one, which still needs its full half second once
  // the scale is 1 again.
  Time::SetTimeScale(0);
  h->RunSeconds(2);
  EXPECT_EQ(runner->log.size(), 1u);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1);
  h->RunSeconds(0.5);
  EXPECT_EQ(runner->log.size(), 2u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesInTheFrameItEnds) {
  runner->StartRoutine(Parent(runner));
  uint64_t f = Time::frameCount();
  h->RunFrames(3);
  // Child waits two frames, so it ends in frame f + 2 and Parent goes on in that same frame, not
  // the next. The third frame run shows that nothing more is written.
  std::vector<std::string> want = {"parent@" + std::to_string(f), "child@" + std::to_string(f),
                                   "child-done@" + std::to_string(f + 2),
                                   "parent-resumed@" + std::to_string(f + 2)};
  EXPECT_EQ(runner->log, want);
}

TEST_F(RoutineTest, RoutinesStopWithTheirObjectAndRefuseToStartOnInactiveOnes) {
  auto handle = runner->StartRoutine(WaitThenNote(runner, 0.1));
  EXPECT_TRUE(handle.IsRunning());
  runner->gameObject()->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  // Half a second is well past the 0.1 s wait, so a routine that was merely paused in its count
  // would have written "end" by now.
  h->RunSeconds(0.5);
  EXPECT_EQ(runner->log.size(), 1u);
  auto refused = runner->StartRoutine(WaitThenNote(runner, 0.1));
  EXPECT_FALSE(refused.IsRunning());
  EXPECT_TRUE(engine::Log::Contains("couldn't be started"));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  struct Bad {
    static Routine Run() {
      co_await NextFrame();
      throw std::runtime_error("routine broke");
    }
  };
  runner->StartRoutine(Bad::Run());
  runner->StartRoutine(WaitThenNote(runner, 0.1));
  h->RunSeconds(0.2);
  EXPECT_TRUE(engine::Log::Contains("[Exception] routine broke"));
  // "begin" and "end" of the second routine: its 0.1 s wait outlives the frame in which the first
  // one throws.
  EXPECT_EQ(runner->log.size(), 2u);
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsIsMadeToWaitAFrame) {
  struct Spinner {
    static Routine Empty() { co_return; }
    static Routine Loop(int* laps) {
      for (;;) {
        ++*laps;
        // Empty ends inside StartRoutine, so this await gives the loop no reason to pause. Without
        // a limit in the engine the first StartRoutine call would never return.
        co_await Engine().runningRoutine()->owner->StartRoutine(Empty());
      }
    }
    static engine::Engine& Engine() { return engine::Engine::Current(); }
  };
  int laps = 0;
  runner->StartRoutine(Spinner::Loop(&laps), "Spinner");
  EXPECT_TRUE(engine::Log::Contains("Routine 'Spinner' keeps continuing without waiting"));
  int afterStart = laps;
  h->RunFrames(2);
  EXPECT_GT(laps, afterStart);  // it goes on, a bounded number of laps per frame
}

TEST_F(RoutineTest, WaitUntilAndInvokeRunOnScaledTime) {
  bool flag = false, invoked = false;
  struct Waiter {
    static Routine Run(bool* flag, Runner* r) {
      co_await engine::WaitUntil([flag] { return *flag; });
      r->Note("until");
    }
  };
  runner->StartRoutine(Waiter::Run(&flag, runner));
  runner->Invoke(
      "Later", [&] { invoked = true; }, 1.0f);
  EXPECT_TRUE(runner->IsInvoking("Later"));
  h->RunSeconds(0.5);
  EXPECT_TRUE(runner->log.empty());
  EXPECT_FALSE(invoked);
  flag = true;
  h->RunFrames(1);
  EXPECT_EQ(runner->log.size(), 1u);
  // The Invoke delay is one second: half of it passed before the flag was set, one frame after,
  // and this half takes it over the end.
  h->RunSeconds(0.5);
  EXPECT_TRUE(invoked);
  EXPECT_FALSE(runner->IsInvoking("Later"));
}
