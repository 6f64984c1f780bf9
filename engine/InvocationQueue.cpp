/*
 * Keeps delayed and repeating calls and runs those that are due. An entry counts as scheduled
 * while its owner has not expired; Cancel resets the owner, and Run later erases such entries.
 */
#include "engine/InvocationQueue.h"

#include <algorithm>
#include <limits>

namespace engine {

double InvocationQueue::ScaledSecondsUntilDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (auto& i : list_)
    if (!i.owner.expired()) due = std::min(due, std::max(0.0, i.remaining));
  return due;
}

bool InvocationQueue::IsScheduled(const Component* c) const {
  return std::any_of(list_.begin(), list_.end(),
                     [&](auto& i) { return i.component == c && !i.owner.expired(); });
}

bool InvocationQueue::IsScheduled(const Component* c, std::string_view name) const {
  return std::any_of(list_.begin(), list_.end(), [&](auto& i) {
    return i.component == c && !i.owner.expired() && i.name == name;
  });
}

void InvocationQueue::Cancel(const Component* c) {
  // Only marked, not erased, so a callback may cancel entries while Run is looping by index.
  for (auto& i : list_)
    if (i.component == c) i.owner.reset();
}

void InvocationQueue::Cancel(const Component* c, std::string_view name) {
  for (auto& i : list_)
    if (i.component == c && i.name == name) i.owner.reset();
}

void InvocationQueue::Run(double deltaTime,
                          const std::function<void(const std::function<void()>&)>& guard) {
  // By index: a call may schedule more, and those count down in this pass too.
  for (size_t i = 0; i < list_.size(); ++i) {
    if (list_[i].owner.expired()) continue;
    list_[i].remaining -= deltaTime;
    if (list_[i].remaining > 1e-7) continue;
    // Copied because the call may schedule more and reallocate the list.
    auto fn = list_[i].fn;
    if (list_[i].repeat >= 0) {
      // Adding keeps the overshoot: with 0.1 left, a step of 0.25 and a repeat of 0.5, the next
      // wait is 0.35. An entry runs at most once per pass.
      list_[i].remaining += std::max(list_[i].repeat, 1e-4);
    } else {
      list_[i].owner.reset();
    }
    guard(fn);
  }
  std::erase_if(list_, [](auto& i) { return i.owner.expired(); });
}

}  // namespace engine
