#pragma once
#include <functional>
#include <vector>

namespace engine {

// An operation that completes over several frames (a scene load, a web request).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // Scene loads stop at 0.9 while this is false.
  bool allowSceneActivation = true;

  void OnCompleted(std::function<void()> fn) { completed_.push_back(std::move(fn)); }

  void SetProgress(float p) { progress_ = p; }
  void Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    auto callbacks = std::move(completed_);
    for (auto& c : callbacks) c();
  }

 private:
  float progress_ = 0;
  bool done_ = false;
  std::vector<std::function<void()>> completed_;
};

}  // namespace engine
