#pragma once
#include <concepts>
#include <cstddef>
#include <memory>
#include <vector>

// Records compare like reference types with value equality: `RefEquals(a, b)` is true for the
// same object (two nulls included), false when only one side is null, and a->Equals(*b)
// otherwise. Plain `==` on the shared_ptrs stays pointer identity, which is what hashed
// collections and intersections want (a record's hash is its identity).
template <class X>
concept ValueEquatable = requires(const X& a) {
  { a.Equals(a) } -> std::same_as<bool>;
};

template <ValueEquatable X>
bool RefEquals(const X* a, const X* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return a->Equals(*b);
}

template <ValueEquatable X>
bool RefEquals(const std::shared_ptr<X>& a, const std::shared_ptr<X>& b) {
  return RefEquals<X>(a.get(), b.get());
}

template <ValueEquatable X>
bool RefNotEquals(const std::shared_ptr<X>& a, const std::shared_ptr<X>& b) {
  return !RefEquals(a, b);
}

// Look-up by value, like a list's Contains: finds an equal record, not only the same object.
template <ValueEquatable X>
bool ContainsEqual(const std::vector<std::shared_ptr<X>>& list, const std::shared_ptr<X>& item) {
  for (const auto& entry : list) {
    if (RefEquals(entry, item)) return true;
  }
  return false;
}
