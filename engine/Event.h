#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// A class-wide multicast callback. Listeners subscribe with (object, handler) and unsubscribe
// with the same pair, so each removes exactly what it added. Raising calls a snapshot, so a
// handler may add or remove listeners while it runs.
template <class... Args>
class Event {
 public:
  template <class C>
  void Add(C* obj, void (C::*fn)(Args...)) {
    entries_.push_back({obj, Key(fn), [obj, fn](Args... a) { (obj->*fn)(a...); }});
  }
  template <class C>
  void Remove(C* obj, void (C::*fn)(Args...)) {
    RemoveKey(obj, Key(fn));
  }
  // For a free function or lambda: `tag` identifies it for removal.
  void Add(const void* owner, const void* tag, std::function<void(Args...)> fn) {
    Entry e{owner, {}, std::move(fn)};
    std::memcpy(e.key.data(), &tag, sizeof(tag));
    entries_.push_back(std::move(e));
  }
  void Remove(const void* owner, const void* tag) {
    std::array<unsigned char, kKeySize> k{};
    std::memcpy(k.data(), &tag, sizeof(tag));
    RemoveKey(owner, k);
  }
  // Removes every listener of one object.
  void RemoveAll(const void* owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
  }
  void Clear() { entries_.clear(); }

  void Invoke(Args... args) const {
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      // A listener removed by an earlier one in this round is skipped.
      bool still = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) {
        return x.owner == e.owner && x.key == e.key;
      });
      if (still) e.fn(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }
  bool empty() const { return entries_.empty(); }
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  static constexpr size_t kKeySize = 2 * sizeof(void*);
  struct Entry {
    const void* owner;
    std::array<unsigned char, kKeySize> key;
    std::function<void(Args...)> fn;
  };
  template <class F>
  static std::array<unsigned char, kKeySize> Key(F fn) {
    static_assert(sizeof(F) <= kKeySize, "member pointer too large");
    std::array<unsigned char, kKeySize> k{};
    std::memcpy(k.data(), &fn, sizeof(F));
    return k;
  }
  void RemoveKey(const void* owner, const std::array<unsigned char, kKeySize>& key) {
    // Like a multicast delegate: removes the last matching subscription.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->owner == owner && it->key == key) {
        entries_.erase(std::next(it).base());
        return;
      }
  }
  std::vector<Entry> entries_;
};

}  // namespace engine
