/*
 * Runs rasterising jobs on worker threads fed from one queue under one mutex: Submit hands back a
 * future, and the destructor drops what is waiting but joins the threads, so a job already running
 * is finished first.
 */
#include "engine/render/RasterWorker.h"

#include <algorithm>

namespace engine {

int RasterWorker::DefaultThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0, and the clamp turns the resulting -1 into 1.
  return std::clamp(cores - 1, 1, 4);
}

RasterWorker::RasterWorker(int threads) {
  for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Run(); });
}

RasterWorker::~RasterWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();  // their futures report a broken promise; nobody waits on them
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

std::future<SurfacePtr> RasterWorker::Submit(std::function<SurfacePtr()> job, bool urgent) {
  std::packaged_task<SurfacePtr()> task(std::move(job));
  auto result = task.get_future();
  {
    std::lock_guard lock(mutex_);
    if (urgent)
      jobs_.push_front({std::move(task), true});
    else
      jobs_.push_back({std::move(task), false});
  }
  wake_.notify_one();
  return result;
}

void RasterWorker::SetOnUrgentDone(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  onUrgentDone_ = std::move(fn);
}

void RasterWorker::Run() {
  for (;;) {
    Job job;
    std::function<void()> done;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      if (job.urgent) done = onUrgentDone_;
    }
    // The job runs unlocked so others can queue, and its future is ready before done wakes anyone.
    job.task();
    if (done) done();
  }
}

}  // namespace engine
