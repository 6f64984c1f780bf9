#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

// Disk work too big for a frame (writing a downloaded file), run on a worker thread of its
// own. A routine keeps the task and waits for it with
//   QmFileTask* t = task.get();
//   co_await engine::WaitUntil([t] { return t->isDone(); });
// (a condition that owns a shared pointer is destroyed twice inside a routine on GCC 12).
// The worker only touches what the job captured; results are read on the main thread.
class QmFileTask {
 public:
  // The job returns true on success or false with `error` set.
  using Job = std::function<bool(std::string& error)>;
  // The longest a headless run holds a frame for one task.
  static constexpr std::chrono::milliseconds kBound{30000};
  static std::shared_ptr<QmFileTask> Run(Job job);

  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // Valid once done.
  bool succeeded() const { return succeeded_; }
  const std::string& error() const { return error_; }

 private:
  std::atomic<bool> done_{false};
  bool succeeded_ = false;
  std::string error_;
};
