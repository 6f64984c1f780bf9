/*
 * Drives routines from start to end. Start ties a coroutine to a state record and runs it to its
 * first wait, ResumeDue polls the waits, and Resume runs a routine on until it waits again, ends
 * or is found stopped. Finish logs an escaped exception, frees the coroutine and resumes the
 * routine awaiting it. Ended records stay in the list, marked by their flags, until ResumeDue
 * sweeps them out.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/AsyncOperation.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

void RoutineScheduler::Clear() {
  for (auto& s : routines_)
    if (s->handle) {
      s->stopped = true;
      s->handle.destroy();
      s->handle = {};
    }
  routines_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r, std::string name) {
  // From here the coroutine is freed by hand: by the failure path below, or later through the
  // state record.
  auto h = r.Release();
  if (!h) return {};
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy() ||
      owner->IsDestroyed()) {
    Log::Error("[Error] Routine '" + name + "' couldn't be started because the object '" +
               (owner && owner->gameObject() ? owner->gameObject()->name() : std::string("?")) +
               "' is inactive");
    h.destroy();
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  s->owner = owner;
  s->name = name.empty() ? std::string(owner->TypeName()) + " routine" : std::move(name);
  // Must be set before the first resume, since awaiters write their wait through it. Promise and
  // record now refer to each other until the coroutine is destroyed.
  h.promise().state = s;
  routines_.push_back(s);
  std::erase_if(owner->routines_, [](auto& r) { return r->done || r->stopped; });
  owner->routines_.push_back(s);
  Resume(s);
  return RoutineHandle(s);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->done || s->stopped || !s->handle || s->running) return;
  s->kind = WaitKind::None;
  s->running = true;
  // A routine can start or finish another while it runs, so running routines nest and the
  // innermost is on top.
  runningStack_.push_back(s.get());
  s->handle.resume();
  runningStack_.pop_back();
  s->running = false;
  if (s->handle.done()) {
    Finish(s);
  } else if (s->stopped) {
    // Stop was called while the coroutine ran, so its destruction had to wait until it was
    // suspended.
    s->handle.destroy();
    s->handle = {};
  }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
  s->done = true;
  if (auto err = s->handle.promise().error) {
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& e) {
      Log::Exception(e.what());
    } catch (...) {
      Log::Exception("unknown exception in routine '" + s->name + "'");
    }
  }
  s->handle.destroy();
  s->handle = {};
  // The awaiting routine goes on in this same frame.
  if (auto w = s->waiter.lock())
    if (!w->done && !w->stopped && w->kind == WaitKind::Routine) Resume(w);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
  if (s->done || s->stopped) return;
  s->stopped = true;
  // A running coroutine must not be destroyed under its own feet; Resume does it after the next
  // suspension.
  if (!s->running && s->handle) {
    s->handle.destroy();
    s->handle = {};
  }
}

void RoutineScheduler::StopAll(Component* owner) {
  auto list = std::move(owner->routines_);
  owner->routines_.clear();
  for (auto& s : list) Stop(s);
}

double RoutineScheduler::SecondsUntilDue(double timeScale) const {
  double due = std::numeric_limits<double>::infinity();
  for (auto& s : routines_) {
    if (s->done || s->stopped) continue;
    // With a target of 2 and 0.5 accumulated, 1.5 is left; at a time scale of 0.5 that takes 3
    // real seconds. At scale 0 a scaled wait cannot end, so it is left out.
    const double left = std::max(0.0, s->waitTarget - s->waitAcc);
    if (s->kind == WaitKind::RealSeconds)
      due = std::min(due, left);
    else if (s->kind == WaitKind::Seconds && timeScale > 0)
      due = std::min(due, left / timeScale);
  }
  return due;
}

void RoutineScheduler::ResumeDue(uint64_t frame, float deltaTime, float unscaledDeltaTime) {
  // Iterates a copy, because resumed routines may start others and grow routines_.
  auto list = routines_;
  for (auto& s : list) {
    if (s->done || s->stopped || s->running) continue;
    bool ready = false;
    // A wait never ends in the frame it began.
    switch (s->kind) {
      case WaitKind::Frame:
        ready = s->waitFrame < frame;
        break;
      case WaitKind::Seconds:
        if (s->waitFrame < frame) {
          s->waitAcc += deltaTime;
          // The margin absorbs rounding in the summed deltas: for a target of 1, a sum of
          // 0.9999995 is enough.
          ready = s->waitAcc + 1e-6 >= s->waitTarget;
        }
        break;
      case WaitKind::RealSeconds:
        if (s->waitFrame < frame) {
          s->waitAcc += unscaledDeltaTime;
          ready = s->waitAcc + 1e-6 >= s->waitTarget;
        }
        break;
      case WaitKind::Until:
        if (s->waitFrame < frame) {
          try {
            ready = !s->until || s->until();
          } catch (const std::exception& e) {
            Log::Exception(e.what());
            Stop(s);
          }
        }
        break;
      case WaitKind::Async:
        ready = !s->op || s->op->isDone();
        break;
      // Finish ends a routine wait when the child ends, so there is nothing to poll.
      case WaitKind::Routine:
      case WaitKind::None:
        break;
    }
    if (ready && !s->stopped) Resume(s);
  }
  std::erase_if(routines_, [](auto& s) { return s->done || s->stopped; });
}

}  // namespace engine
