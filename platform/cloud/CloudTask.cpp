/*
 * Creates tasks that hold a pending-work ticket, and ends them through the main-thread queue,
 * where status and error are written.
 */
#include "platform/cloud/CloudTask.h"

namespace cloud {

std::shared_ptr<CloudTask> CloudTask::Create() {
  auto task = std::make_shared<CloudTask>();
  task->ticket_ = engine::PendingWork::Begin("cloud task", kDefaultBound);
  CloudMainThread::Install();
  return task;
}

void CloudTask::BoundWait(std::chrono::milliseconds bound) {
  std::lock_guard lock(ticketMutex_);
  ticket_.Rebound(bound);
}

void CloudTask::Resolve(TaskStatus status, std::string error) {
  // The queued lambda shares ownership, so the task lives until it has run even if every caller
  // lets go.
  CloudMainThread::Post([self = shared_from_this(), status, error = std::move(error)]() mutable {
    if (self->resolving_ || self->isDone()) return;
    self->resolving_ = true;
    self->status_ = status;
    self->error_ = std::move(error);
    self->Complete();
  });
  std::lock_guard lock(ticketMutex_);
  ticket_.End();
}

}  // namespace cloud
