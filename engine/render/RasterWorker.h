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

  std::future<SurfacePtr> Submit(std::function<SurfacePtr()> job);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<SurfacePtr()>> jobs_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
