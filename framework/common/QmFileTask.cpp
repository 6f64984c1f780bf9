#include "framework/common/QmFileTask.h"

#include <exception>

#include "engine/PendingWork.h"

std::shared_ptr<QmFileTask> QmFileTask::Run(Job job) {
  auto task = std::make_shared<QmFileTask>();
  // Detached: the task keeps itself alive, and a routine that stops early never blocks a
  // frame waiting for the disk.
  engine::PendingWork::RunDetached("file task", kBound, [task, job = std::move(job)] {
    try {
      task->succeeded_ = job(task->error_);
    } catch (const std::exception& e) {
      task->succeeded_ = false;
      task->error_ = e.what();
    } catch (...) {
      task->succeeded_ = false;
      task->error_ = "unknown exception";
    }
    task->done_.store(true, std::memory_order_release);
  });
  return task;
}
