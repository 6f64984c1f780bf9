#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// The members of an enumeration and their names, for documents, dumps, logs and picks. The one
// way an enum gets names: specialise right after the enumeration, before any use (a concept
// checked once stays decided), with the names as string literals:
//
//   template <> struct engine::EnumMembers<LEG> {
//     static constexpr std::array<std::pair<LEG, std::string_view>, 3> members{{
//         {LEG::LONG, "LONG"}, {LEG::MID, "MID"}, {LEG::SHORT, "SHORT"}}};
//   };
template <class E>
struct EnumMembers;

template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires {
  { EnumMembers<E>::members.size() } -> std::convertible_to<std::size_t>;
};

// The member's name; empty for a value that is not a declared member, or an enum without names.
template <class E>
constexpr std::string_view EnumName(E value) {
  if constexpr (DeclaredEnum<E>) {
    for (const auto& [v, n] : EnumMembers<E>::members)
      if (v == value) return n;
  }
  return {};
}

// The member's name as a C string, or `fallback` for a value that is not a declared member.
template <DeclaredEnum E>
constexpr const char* EnumNameOr(E value, const char* fallback) {
  const std::string_view n = EnumName(value);
  return n.empty() ? fallback : n.data();  // the names are string literals
}

// The member's name; a value that is not a declared member prints as its number.
template <DeclaredEnum E>
std::string EnumToString(E value) {
  const std::string_view n = EnumName(value);
  return n.empty() ? std::to_string(static_cast<std::underlying_type_t<E>>(value)) : std::string(n);
}

template <class E>
constexpr bool EnumFromName(std::string_view name, E& out) {
  if constexpr (DeclaredEnum<E>) {
    for (const auto& [v, n] : EnumMembers<E>::members)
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
