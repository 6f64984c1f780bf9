#pragma once
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Member names of an enumeration, for documents, dumps and logs. Specialise next to the enum:
//   template <> struct EnumInfo<LEG> {
//     static constexpr bool known = true;
//     static std::span<const std::pair<LEG, std::string_view>> members();
//   };
template <class E>
struct EnumInfo {
  static constexpr bool known = false;
};

template <class E>
std::string_view EnumName(E value) {
  if constexpr (EnumInfo<E>::known) {
    for (auto& [v, n] : EnumInfo<E>::members())
      if (v == value) return n;
  }
  return {};
}

template <class E>
bool EnumFromName(std::string_view name, E& out) {
  if constexpr (EnumInfo<E>::known) {
    for (auto& [v, n] : EnumInfo<E>::members())
      if (n == name) {
        out = v;
        return true;
      }
  }
  return false;
}

// Fields kept flat in a record but grouped in its document, such as a screen's
// {"width": .., "height": ..}: `FieldGroup g{[this](auto& v) { v("width", width); ... }};`
template <class F>
struct FieldGroup {
  F visit;
  template <class V>
  void Fields(V& v) {
    visit(v);
  }
};

// A visitor that accepts any field; used only to detect a Fields member.
struct FieldProbe {
  template <class T>
  void operator()(std::string_view, T&) {}
};

template <class T>
concept HasFields = requires(T& t, FieldProbe& v) {
  t.Fields(v);
};

}  // namespace engine
