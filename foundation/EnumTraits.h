#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Reflect.h"

// The declared members of an enumeration, specialised next to it:
//
//   template <> struct EnumMembers<LEG> {
//     static constexpr std::array<std::pair<LEG, std::string_view>, 3> members{{
//         {LEG::LONG, "LONG"}, {LEG::MID, "MID"}, {LEG::SHORT, "SHORT"}}};
//   };
//
// Specialise right after the enumeration, before any use: a concept checked once stays decided.
// Members are listed in ascending order of value; uniform picks rely on it. The same list
// answers the engine's name look-ups (documents, dumps), so an enum is described only once.
template <class E>
struct EnumMembers;

template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires {
  { EnumMembers<E>::members.size() } -> std::convertible_to<std::size_t>;
};

template <class E>
constexpr auto Underlying(E value) {
  return static_cast<std::underlying_type_t<E>>(value);
}

template <DeclaredEnum E>
constexpr bool MembersAscending() {
  const auto& m = EnumMembers<E>::members;
  for (std::size_t i = 1; i < m.size(); ++i) {
    if (!(Underlying(m[i - 1].first) < Underlying(m[i].first))) return false;
  }
  return !m.empty();
}

// The member's name; a value that is not a declared member prints as its number.
template <DeclaredEnum E>
std::string EnumToString(E value) {
  for (const auto& [v, name] : EnumMembers<E>::members) {
    if (v == value) return std::string(name);
  }
  return std::to_string(Underlying(value));
}

namespace engine {

template <class E>
requires DeclaredEnum<E>
struct EnumInfo<E> {
  static constexpr bool known = true;
  static std::span<const std::pair<E, std::string_view>> members() {
    return EnumMembers<E>::members;
  }
};

}  // namespace engine
