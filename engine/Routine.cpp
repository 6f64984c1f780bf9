/*
 * Turns each co_await in a routine into a wait record on its RoutineState. An awaiter's
 * await_suspend writes the kind of wait and its data there, and the scheduler later reads that
 * record to decide when to resume. Awaiting another routine first starts it on the same owner,
 * then links the two so that the child's end wakes the parent.
 */
#include "engine/Routine.h"

#include "engine/AsyncOperation.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// How many times in one frame a routine may go on past an already-finished routine before we
// decide it spins and make it wait a frame.
constexpr int kSpinLimit = 10000;

// The fresh frame stamp and zeroed accumulator keep an earlier wait from counting towards this
// one; the caller adds its target, condition or operation afterwards.
void SetWait(Routine::Handle h, WaitKind kind) {
  auto& s = *h.promise().state;
  s.kind = kind;
  s.waitFrame = Engine::Current().time().frameCount;
  s.waitAcc = 0;
}

}  // namespace

bool RoutineHandle::await_ready() {
  auto child = s_.lock();
  bool finished = !child || child->done || child->stopped;
  if (!finished) return false;
  RoutineState* self = Engine::Current().runningRoutine();
  if (!self) return true;
  uint64_t frame = Engine::Current().time().frameCount;
  if (self->spinFrame != frame) {
    self->spinFrame = frame;
    self->spinCount = 0;
  }
  if (++self->spinCount < kSpinLimit) return true;
  Log::Error("[Error] Routine '" + self->name +
             "' keeps continuing without waiting; it now waits a frame");
  self->spinCount = 0;
  return false;  // await_suspend turns this into a one-frame wait
}

void RoutineHandle::await_suspend(Routine::Handle h) {
  auto child = s_.lock();
  // A finished child gets here when await_ready hit the spin limit. Its end has already passed and
  // would wake nobody, so the routine waits for a frame instead.
  if (!child || child->done || child->stopped) {
    SetWait(h, WaitKind::Frame);
    return;
  }
  SetWait(h, WaitKind::Routine);
  child->waiter = h.promise().state;
}

void NextFrame::await_suspend(Routine::Handle h) {
  SetWait(h, WaitKind::Frame);
}

void WaitForSeconds::await_suspend(Routine::Handle h) {
  SetWait(h, WaitKind::Seconds);
  h.promise().state->waitTarget = seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
  SetWait(h, WaitKind::RealSeconds);
  h.promise().state->waitTarget = seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  SetWait(h, WaitKind::Until);
  h.promise().state->until = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) {
  SetWait(h, WaitKind::Until);
  // Stored inverted, so that the scheduler can treat both condition waits alike.
  h.promise().state->until = [c = std::move(condition)] { return !c(); };
}

bool AsyncAwaiter::await_ready() const noexcept {
  return !op || op->isDone();
}

void AsyncAwaiter::await_suspend(Routine::Handle h) {
  SetWait(h, WaitKind::Async);
  h.promise().state->op = op;
}

RoutineHandle Routine::promise_type::await_transform(Routine r) {
  Component* owner = state ? state->owner : nullptr;
  // The routine is dropped unstarted, and an empty handle counts as finished when awaited.
  if (!owner) return RoutineHandle();
  return Engine::Current().StartRoutine(owner, std::move(r), state->name + "/child");
}

}  // namespace engine
