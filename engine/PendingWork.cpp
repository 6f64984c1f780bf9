/*
 * Tracks work running off the main thread and lets the main loop wait for it within time limits.
 * Begin records a deadline and returns a ticket; End erases that record and wakes Settle, which
 * loops until no record or driver has a deadline ahead, then runs the hooks. The shared state sits
 * behind one non-recursive mutex, so drivers and hooks are copied out and called without it.
 */
#include "engine/PendingWork.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

struct Work {
  std::string what;
  PendingWork::Clock::time_point deadline;
};

struct State {
  std::mutex mutex;
  std::condition_variable ended;
  // Starts at 1 because id 0 marks a ticket that holds nothing; work and drivers draw from the
  // same counter.
  uint64_t next = 1;
  std::map<uint64_t, Work> work;
  std::map<uint64_t, PendingWork::Driver> drivers;
  std::map<std::string, std::function<void()>> settled;
  bool settles = false;
};

State& S() {
  // Never destroyed: detached workers may still reach it while the process exits.
  static State& s = *new State;
  return s;
}

// How long a settle sleeps at most before it looks at the drivers again.
constexpr auto kSlice = std::chrono::milliseconds(5);

}  // namespace

PendingWork::Ticket& PendingWork::Ticket::operator=(Ticket&& other) noexcept {
  if (this != &other) {
    // The work held so far ends before the other id is taken over; otherwise its record would hold
    // up Settle until its deadline.
    End();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void PendingWork::Ticket::End() {
  if (!id_) return;
  auto& s = S();
  {
    std::lock_guard lock(s.mutex);
    s.work.erase(id_);
  }
  id_ = 0;
  s.ended.notify_all();
}

void PendingWork::Ticket::Rebound(std::chrono::milliseconds bound) {
  if (!id_) return;
  auto& s = S();
  {
    std::lock_guard lock(s.mutex);
    if (auto it = s.work.find(id_); it != s.work.end()) it->second.deadline = Clock::now() + bound;
  }
  s.ended.notify_all();
}

PendingWork::Ticket PendingWork::Begin(std::string what, std::chrono::milliseconds bound) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  const uint64_t id = s.next++;
  s.work.emplace(id, Work{std::move(what), Clock::now() + bound});
  return Ticket(id);
}

void PendingWork::RunDetached(std::string what, std::chrono::milliseconds bound,
                              std::function<void()> job) {
  // Begun on the calling thread, before the worker starts, so a Settle right after this call
  // already counts the job.
  Ticket ticket = Begin(what, bound);
  std::thread([ticket = std::move(ticket), what = std::move(what), job = std::move(job)]() mutable {
    Guarded(what, job);
    // A job that met SDL (a picture decoded, an error set) leaves per-thread state behind.
    SDL_TLSCleanup();
    ticket.End();
  }).detach();
}

void PendingWork::Guarded(const std::string& what, const std::function<void()>& job) {
  try {
    job();
  } catch (const std::exception& e) {
    Log::Exception(what + ": " + e.what());
  } catch (...) {
    Log::Exception(what + ": unknown exception");
  }
}

bool PendingWork::Settles() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return s.settles;
}

void PendingWork::OnSettled(const std::string& name, std::function<void()> hook) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.settled[name] = std::move(hook);
}

uint64_t PendingWork::AddDriver(Driver driver) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  const uint64_t id = s.next++;
  s.drivers.emplace(id, std::move(driver));
  return id;
}

void PendingWork::RemoveDriver(uint64_t id) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.drivers.erase(id);
}

size_t PendingWork::Outstanding() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  const auto now = Clock::now();
  return static_cast<size_t>(std::count_if(s.work.begin(), s.work.end(),
                                           [&](auto& w) { return w.second.deadline > now; }));
}

void PendingWork::Settle() {
  auto& s = S();
  for (;;) {
    const auto now = Clock::now();
    std::vector<Driver> busy;
    Clock::time_point until = now;
    {
      std::lock_guard lock(s.mutex);
      for (auto& [id, w] : s.work) until = std::max(until, w.deadline);
      // Drivers run on this (the main) thread, outside the lock: they may begin work.
      for (auto& [id, d] : s.drivers) busy.push_back(d);
    }
    bool drive = false;
    for (auto& d : busy) {
      // Preset to now, so a driver that reports busy without setting a later deadline does not
      // hold up the settle.
      Clock::time_point deadline = now;
      if (d.busy(deadline) && deadline > now) {
        drive = true;
        until = std::max(until, deadline);
      }
    }
    // Expired deadlines leave this at now, which ends the loop. With one job due in 30 ms it is 30
    // ms ahead and the slice ends after 5 ms; then everything is looked at again.
    if (until <= now) break;
    const auto slice = std::min(until, now + kSlice);
    if (drive) {
      for (auto& d : busy) d.drive(slice);
    } else {
      std::unique_lock lock(s.mutex);
      // A ticket may have ended between the scan and this wait, its wake-up missed; the slice
      // limits that delay to 5 ms.
      s.ended.wait_until(lock, slice);
    }
  }
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard lock(s.mutex);
    s.settles = true;
    for (auto& [name, hook] : s.settled) hooks.push_back(hook);
  }
  // Called without the lock, so a hook can call back into this class, and in name order because
  // the map is sorted.
  for (auto& hook : hooks) hook();
}

}  // namespace engine
