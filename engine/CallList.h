#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class GameObject;

// A configurable list of callbacks, as scene data: each call names a target object, a
// component type on it and one of that type's declared messages. Code can add listeners too.
struct PersistentCall {
  Ref<GameObject> target;
  std::string component;  // empty: every component of the target that declares the message
  std::string method;
  std::string argument;
  bool hasArgument = false;

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("component", component);
    v("method", method);
    v("argument", argument);
    v("hasArgument", hasArgument);
  }
};

class CallList {
 public:
  std::vector<PersistentCall> calls;

  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  bool empty() const { return calls.empty() && listeners_.empty(); }
  int count() const { return static_cast<int>(calls.size() + listeners_.size()); }
  void Invoke() const;

  template <class V>
  void Fields(V& v) {
    v("calls", calls);
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
