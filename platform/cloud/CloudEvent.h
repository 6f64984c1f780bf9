#pragma once
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace cloud {

// A multicast SDK event that may be raised from any thread. Listeners are kept by the id
// Add returns; a listener that throws is logged and the others still run.
template <class... Args>
class CloudEvent {
 public:
  int Add(std::function<void(Args...)> fn) {
    std::lock_guard lock(mutex_);
    entries_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void Remove(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }
  void Invoke(Args... args) const {
    std::vector<Entry> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = entries_;
    }
    for (auto& e : snapshot) {
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        engine::Log::Exception(ex.what());
      }
    }
  }

 private:
  struct Entry {
    int id;
    std::function<void(Args...)> fn;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace cloud
