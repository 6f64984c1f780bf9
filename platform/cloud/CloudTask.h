#pragma once
#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "engine/AsyncOperation.h"
#include "engine/PendingWork.h"
#include "engine/Reflect.h"
#include "platform/cloud/CloudMainThread.h"

namespace cloud {

enum class TaskStatus { Running, RanToCompletion, Canceled, Faulted };
}  // namespace cloud

template <>
struct engine::EnumMembers<cloud::TaskStatus> {
  using S = cloud::TaskStatus;
  static constexpr std::array<std::pair<S, std::string_view>, 4> members{{
      {S::Running, "Running"},
      {S::RanToCompletion, "RanToCompletion"},
      {S::Canceled, "Canceled"},
      {S::Faulted, "Faulted"},
  }};
};

namespace cloud {
inline const char* ToString(TaskStatus s) {
  return engine::EnumNameOr(s, "?");
}

// An SDK operation: started on the main thread, ended from any thread, and seen as done on
// the main thread only (the ending goes through the main-thread queue), so a routine can
// simply await it.
class CloudTask : public engine::AsyncOperation, public std::enable_shared_from_this<CloudTask> {
 public:
  // The longest a headless run waits for a task nobody has bounded (see BoundWait).
  static constexpr std::chrono::milliseconds kDefaultBound{30000};

  // Main thread only (it installs the main-thread queue).
  static std::shared_ptr<CloudTask> Create();
  // The waiting side's time-out, from now: a headless run holds its frame no longer for it.
  void BoundWait(std::chrono::milliseconds bound);

  // Any thread. The first ending wins.
  void Resolve(TaskStatus status, std::string error = {});

  bool IsCompleted() const { return isDone(); }
  bool IsCanceled() const { return status_ == TaskStatus::Canceled; }
  bool IsFaulted() const { return status_ == TaskStatus::Faulted; }
  TaskStatus Status() const { return status_; }
  const std::string& errorMessage() const { return error_; }

 private:
  TaskStatus status_ = TaskStatus::Running;
  std::string error_;
  bool resolving_ = false;  // main thread only
  std::mutex ticketMutex_;
  engine::PendingWork::Ticket ticket_;  // ends once the ending is posted
};

}  // namespace cloud
