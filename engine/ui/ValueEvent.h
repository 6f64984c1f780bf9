#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/CallList.h"

namespace engine {

// A callback list that passes a value: calls configured as scene data get the value as their
// argument (unless they name one), code listeners get it typed.
template <class T>
class ValueEvent {
 public:
  std::vector<PersistentCall> calls;

  void AddListener(std::function<void(T)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int count() const { return static_cast<int>(calls.size() + listeners_.size()); }

  void Invoke(T value) const {
    if (!calls.empty()) {
      CallList list;
      for (PersistentCall c : calls) {
        if (!c.hasArgument) {
          c.argument = ToText(value);
          c.hasArgument = true;
        }
        list.calls.push_back(std::move(c));
      }
      list.Invoke();
    }
    auto listeners = listeners_;  // a listener may change the list
    for (auto& l : listeners) l(value);
  }

  template <class V>
  void Fields(V& v) {
    v("calls", calls);
  }

 private:
  static std::string ToText(bool b) { return b ? "true" : "false"; }
  static std::string ToText(int i) { return std::to_string(i); }
  static std::string ToText(float f) { return std::to_string(f); }
  static std::string ToText(const std::string& s) { return s; }
  std::vector<std::function<void(T)>> listeners_;
};

}  // namespace engine
