#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Work the game waits on that runs outside the main thread: a worker's job, a request in
// flight. A headless run is a simulation, so before each frame it settles here: it waits in
// real time until every piece begun so far has ended or passed its own time-out. A result then
// arrives in the frame after the one that asked for it, however long it took, and the same
// seed and input give the same frames. A window never settles; it polls as before.
class PendingWork {
 public:
  using Clock = std::chrono::steady_clock;

  // Held by the work while it runs; ending it (or dropping it) says its result is ready for
  // the main thread. Any thread may end it.
  class Ticket {
   public:
    Ticket() = default;
    Ticket(Ticket&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    Ticket& operator=(Ticket&& other) noexcept;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket() { End(); }
    void End();
    // A new bound from now (the waiting side knows the operation's time-out). Any thread.
    void Rebound(std::chrono::milliseconds bound);

   private:
    friend class PendingWork;
    explicit Ticket(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
  };

  // Something the main thread moves on itself (the web requests). `busy` answers whether it
  // still has work and until when that work may take; `drive` moves it on, blocking no longer
  // than the given time.
  struct Driver {
    std::function<bool(Clock::time_point& deadline)> busy;
    std::function<void(Clock::time_point until)> drive;
  };

  // Main thread, when the work starts, so the next settle sees it. `bound` is the work's own
  // time-out: no settle waits longer for it.
  static Ticket Begin(std::string what, std::chrono::milliseconds bound);
  // Runs `job` on a detached worker thread holding a ticket. The job's exceptions are caught
  // and logged: nothing escapes a worker.
  static void RunDetached(std::string what, std::chrono::milliseconds bound,
                          std::function<void()> job);
  // Runs `job` here, logging what it throws: the body of every worker thread.
  static void Guarded(const std::string& what, const std::function<void()>& job);

  static uint64_t AddDriver(Driver driver);
  static void RemoveDriver(uint64_t id);

  // Blocks until every piece of work has ended or is past its bound, and every driver is idle
  // or past its deadline.
  static void Settle();
  // Runs at the end of every settle, on the main thread: where work that answered is handed to
  // the next frame. Added once per name; a later add under the same name replaces it.
  static void OnSettled(const std::string& name, std::function<void()> hook);
  // Whether a loop settles between frames (a settle has run in this process).
  static bool Settles();
  // Work begun and not yet ended or past its bound.
  static size_t Outstanding();
};

}  // namespace engine
