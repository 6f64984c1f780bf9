#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace engine {

// A few threads that rasterise pictures away from the frame: a scene being prepared behind a
// loading bar, and the rasters a window's frame had no time for. Jobs touch only what they
// captured, and finish in any order.
class RasterWorker {
 public:
  // One thread fewer than the machine has cores, at least one and at most four.
  static int DefaultThreads();
  explicit RasterWorker(int threads = DefaultThreads());
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;

  // An urgent job goes before those waiting (a frame on screen waits on it); when it is done,
  // `onUrgentDone` is called on the worker's thread (to wake a loop asleep in its event wait).
  std::future<SurfacePtr> Submit(std::function<SurfacePtr()> job, bool urgent = false);
  void SetOnUrgentDone(std::function<void()> fn);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  struct Job {
    std::packaged_task<SurfacePtr()> task;
    bool urgent = false;
  };
  std::deque<Job> jobs_;
  std::function<void()> onUrgentDone_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
