/*
 * Pairs the scene load modes Single and Additive with their text names, for code that looks them
 * up through EnumMembers.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/Scene.h"
#include "foundation/EnumTraits.h"

// Scene documents name the load mode ("Additive").
template <>
struct engine::EnumMembers<engine::LoadSceneMode> {
  using E = engine::LoadSceneMode;
  static constexpr std::array<std::pair<E, std::string_view>, 2> members{
      {{E::Single, "Single"}, {E::Additive, "Additive"}}};
};
