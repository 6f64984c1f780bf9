#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Object;

// Delayed and repeating invocations (`Component::Invoke`), counted down on scaled time.
class InvocationQueue {
 public:
  struct Invocation {
    std::weak_ptr<Object> owner;  // expired: cancelled, done, or the owner is gone
    const Component* component;
    std::string name;
    std::function<void()> fn;
    double remaining;
    double repeat;  // < 0: once
  };

  void Add(Invocation i) { list_.push_back(std::move(i)); }
  bool IsScheduled(const Component* c) const;
  bool IsScheduled(const Component* c, std::string_view name) const;
  void Cancel(const Component* c);
  void Cancel(const Component* c, std::string_view name);
  // Counts down by `deltaTime` and calls what is due, each through `guard`.
  void Run(double deltaTime, const std::function<void(const std::function<void()>&)>& guard);
  void Clear() { list_.clear(); }
  // Scaled seconds until the next invocation is due; infinity for none.
  double ScaledSecondsUntilDue() const;

 private:
  std::vector<Invocation> list_;
};

}  // namespace engine
