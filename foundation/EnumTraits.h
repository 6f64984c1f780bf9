#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/Reflect.h"

// What uniform picks over an enumeration's members need beyond their names (engine/Reflect.h).

template <class E>
constexpr auto Underlying(E value) {
  return static_cast<std::underlying_type_t<E>>(value);
}

// Members are listed in ascending order of value; uniform picks rely on it.
template <engine::DeclaredEnum E>
constexpr bool MembersAscending() {
  const auto& m = engine::EnumMembers<E>::members;
  for (std::size_t i = 1; i < m.size(); ++i) {
    if (!(Underlying(m[i - 1].first) < Underlying(m[i].first))) return false;
  }
  return !m.empty();
}
