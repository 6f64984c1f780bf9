/*
 * Turns C++ values into ordered JSON, as the counterpart of ReadValue. WriteValue picks a branch
 * by type, and a type with Fields is handed to a JsonFieldWriter, which calls WriteValue for each
 * field, so nested records recurse. Keys come out in the order Fields visits them.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/FieldReader.h"

namespace engine {

// Declared first because the writer class and this function call each other.
template <class T>
nlohmann::ordered_json WriteValue(const T& v);

// Writes declared fields into a JSON object (dumps, inspection output).
class JsonFieldWriter {
 public:
  template <class T>
  void operator()(std::string_view name, T& field) {
    out[std::string(name)] = WriteValue(field);
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
};

template <class T>
nlohmann::ordered_json WriteValue(const T& v) {
  using json = nlohmann::ordered_json;
  if constexpr (std::is_enum_v<T>) {
    auto name = EnumName(v);
    // A value without a name is written as its number, a form ReadValue also accepts.
    if (!name.empty()) return std::string(name);
    return static_cast<long long>(v);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<T, Vec2>) {
    return json::array({v.x, v.y});
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return json::array({v.x, v.y, v.z});
  } else if constexpr (std::is_same_v<T, Color>) {
    return json::array({v.r, v.g, v.b, v.a});
  } else if constexpr (std::is_same_v<T, Rect>) {
    return json::array({v.x, v.y, v.width, v.height});
  } else if constexpr (IsVector<T>::value) {
    json a = json::array();
    for (auto& e : v) a.push_back(WriteValue(e));
    return a;
  } else if constexpr (IsSharedPtr<T>::value) {
    if (!v) return nullptr;
    return WriteValue(*v);
  } else if constexpr (IsRef<T>::value) {
    if (auto* p = v.get()) {
      // A component reference is written as the path of its object, so the output does not tell
      // which component was meant.
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(*p)>, GameObject>)
        return p->Path();
      else
        return p->gameObject() ? p->gameObject()->Path() : std::string();
    }
    return nullptr;
  } else if constexpr (IsAsset<T>::value) {
    return v.path.empty() ? json(nullptr) : json(v.path);
  } else if constexpr (HasFields<T>) {
    JsonFieldWriter w;
    // Fields needs a non-const object because readers share it; this writer only reads the fields.
    const_cast<T&>(v).Fields(w);
    return w.out;
  } else {
    static_assert(sizeof(T) == 0, "field type cannot be written");
  }
}

}  // namespace engine
