#include "platform/cloud/CloudTask.h"

namespace cloud {

std::shared_ptr<CloudTask> CloudTask::Create() {
  auto task = std::make_shared<CloudTask>();
  CloudMainThread::Install();
  return task;
}

void CloudTask::Resolve(TaskStatus status, std::string error) {
  CloudMainThread::Post([self = shared_from_this(), status, error = std::move(error)]() mutable {
    if (self->resolving_ || self->isDone()) return;
    self->resolving_ = true;
    self->status_ = status;
    self->error_ = std::move(error);
    self->Complete();
  });
}

}  // namespace cloud
