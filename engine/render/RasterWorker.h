#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "engine/render/SdlHandles.h"

namespace engine {

// One thread that rasterises pictures for a scene being prepared, so the frames of a loading
// bar never wait on a large vector drawing. Jobs touch only what they captured.
class RasterWorker {
 public:
  RasterWorker();
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;

  std::future<SurfacePtr> Submit(std::function<SurfacePtr()> job);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<SurfacePtr()>> jobs_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
