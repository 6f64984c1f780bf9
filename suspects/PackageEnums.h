/*
 * Defines the record enums, their names as text and the size of each accessory slot. The
 * EnumMembers tables pair enumerators with names, and the ToString overloads hand a value to
 * engine::EnumToString. AccessorySlotSize and kAccessorySlots let other code walk the slots and
 * stay within each slot's numbers. A new enumerator needs a row in its table, and a new slot also
 * needs a size and a place in kAccessorySlots.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/EnumTraits.h"

// Where a record comes from.
enum class PACKAGE_TYPE : int { NONE = 0, NORMAL = 1, PRESET = 2 };

enum class CHARACTER_LEG_TYPE : int { LONG = 0, MID = 1, SHORT = 2 };

// Accessory slots, in the order every draw and every record walks them.
enum class ACCESSORY_PARTS : int { MUS = 0, BAG = 1, HAT = 2, EYEWEAR = 3, NECK = 4 };

template <>
struct engine::EnumMembers<PACKAGE_TYPE> {
  using E = PACKAGE_TYPE;
  // The count is written by hand: too small fails to compile, too large leaves an extra row with
  // value 0 and an empty name.
  static constexpr std::array<std::pair<E, std::string_view>, 3> members{{
      {E::NONE, "NONE"},
      {E::NORMAL, "NORMAL"},
      {E::PRESET, "PRESET"},
  }};
};

template <>
struct engine::EnumMembers<CHARACTER_LEG_TYPE> {
  using E = CHARACTER_LEG_TYPE;
  static constexpr std::array<std::pair<E, std::string_view>, 3> members{{
      {E::LONG, "LONG"},
      {E::MID, "MID"},
      {E::SHORT, "SHORT"},
  }};
};

template <>
struct engine::EnumMembers<ACCESSORY_PARTS> {
  using E = ACCESSORY_PARTS;
  static constexpr std::array<std::pair<E, std::string_view>, 5> members{{
      {E::MUS, "MUS"},
      {E::BAG, "BAG"},
      {E::HAT, "HAT"},
      {E::EYEWEAR, "EYEWEAR"},
      {E::NECK, "NECK"},
  }};
};

inline std::string ToString(PACKAGE_TYPE v) {
  return engine::EnumToString(v);
}
inline std::string ToString(CHARACTER_LEG_TYPE v) {
  return engine::EnumToString(v);
}
inline std::string ToString(ACCESSORY_PARTS v) {
  return engine::EnumToString(v);
}

// Items per accessory slot; a slot holds 0 (nothing) or 1..size.
constexpr int AccessorySlotSize(ACCESSORY_PARTS slot) {
  switch (slot) {
    case ACCESSORY_PARTS::MUS:
      return 3;
    case ACCESSORY_PARTS::BAG:
      return 2;
    case ACCESSORY_PARTS::HAT:
      return 11;
    case ACCESSORY_PARTS::EYEWEAR:
      return 10;
    case ACCESSORY_PARTS::NECK:
      return 6;
  }
  // A value outside the enum gets size 0, which leaves only 0, nothing, as a number.
  return 0;
}

constexpr std::array<ACCESSORY_PARTS, 5> kAccessorySlots{
    ACCESSORY_PARTS::MUS, ACCESSORY_PARTS::BAG, ACCESSORY_PARTS::HAT, ACCESSORY_PARTS::EYEWEAR,
    ACCESSORY_PARTS::NECK};
