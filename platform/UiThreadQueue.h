#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// The simulated device's UI thread: tasks posted from any thread run on the main thread at
// the start of the next frame, in the order they were posted (runOnUiThread).
class UiThreadQueue {
 public:
  void Post(std::function<void()> task);
  // Runs what was posted before the call; tasks posted meanwhile wait for the next drain. An
  // exception is logged and ends only its own task. Returns how many ran.
  size_t Drain();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace platform
