/*
 * Collects tasks under a mutex and runs them in batches when Drain is called.
 */
#include "platform/UiThreadQueue.h"

#include <exception>

#include "engine/Log.h"

namespace platform {

void UiThreadQueue::Post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

size_t UiThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole batch lets the tasks run without the lock, so a task can call Post without
    // deadlocking on the mutex.
    batch.swap(tasks_);
  }
  for (auto& task : batch) {
    try {
      task();
    } catch (const std::exception& e) {
      engine::Log::Exception(e.what());
    } catch (...) {
      engine::Log::Exception("unknown exception in a UI-thread task");
    }
  }
  return batch.size();
}

size_t UiThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace platform
