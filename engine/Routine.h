#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;
class AsyncOperation;
struct RoutineState;

// A routine: a coroutine advanced by the engine once per frame. It runs synchronously up to
// its first wait when started, and stops with the object that owns it.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

enum class WaitKind { None, Frame, Seconds, RealSeconds, Until, Routine, Async };

// What the engine keeps for a running routine.
struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;  // non-owning; the owner stops its routines before it goes
  std::string name;
  bool done = false;
  bool stopped = false;
  bool running = false;

  WaitKind kind = WaitKind::None;
  uint64_t waitFrame = 0;  // frame in which the wait began
  double waitTarget = 0;
  double waitAcc = 0;
  std::function<bool()> until;
  std::shared_ptr<AsyncOperation> op;
  std::weak_ptr<RoutineState> waiter;  // the routine awaiting this one

  // Guard against a routine that keeps continuing without ever waiting.
  uint64_t spinFrame = 0;
  int spinCount = 0;
};

// A handle to a started routine; awaiting it waits until that routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
  bool IsRunning() const {
    auto s = s_.lock();
    return s && !s->done && !s->stopped;
  }
  explicit operator bool() const { return !s_.expired(); }
  std::shared_ptr<RoutineState> state() const { return s_.lock(); }
  void reset() { s_.reset(); }

  bool await_ready();
  void await_suspend(Routine::Handle h);
  void await_resume() {}

 private:
  std::weak_ptr<RoutineState> s_;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time: resumes in the first frame in which the scaled time
// accumulated since the wait began is at least `seconds`.
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct AsyncAwaiter {
  std::shared_ptr<AsyncOperation> op;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct Routine::promise_type {
  std::shared_ptr<RoutineState> state;
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  // `co_await someOperation` waits for a scene load or web request.
  AsyncAwaiter await_transform(std::shared_ptr<AsyncOperation> op) { return {std::move(op)}; }
  // `co_await Other()` starts the other routine on the same owner and waits for it.
  RoutineHandle await_transform(Routine r);
  template <class A>
  A&& await_transform(A&& a) noexcept {
    return std::forward<A>(a);
  }
};

}  // namespace engine
