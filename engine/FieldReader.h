/*
 * Fills C++ values from JSON, with ReadValue choosing a branch from the value's type at compile
 * time. A type with Fields goes through JsonFieldReader, which calls ReadValue again for each
 * declared field, so nested data recurses with one shared ReadContext. A non-null reference is not
 * resolved on the spot: it queues a callback that ReadContext::ResolveAll runs later. RefRemapper
 * walks the same field declarations to redirect references inside a copied object tree.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "engine/Resources.h"

namespace engine {

class GameObject;

// Finds objects by path within the document being read.
class RefScope {
 public:
  virtual ~RefScope() = default;
  // A null result means no such object; the reference callback in ReadValue turns it into an
  // error.
  virtual GameObject* ResolvePath(const std::string& path) const = 0;
};

// State of reading one document: where we are (for messages) and references to resolve once
// every object of the document exists.
struct ReadContext {
  std::string document;
  std::string objectPath;
  std::string field;
  int errors = 0;
  bool quiet = false;      // keep errors in firstError instead of logging them
  std::string firstError;  // the first error, with where it was
  // The callbacks hold raw pointers to the fields they will fill, so those fields must stay alive
  // and in place until ResolveAll has run.
  std::vector<std::function<void(const RefScope&)>> deferred;

  void Error(const std::string& message);
  std::string Where() const;
  void ResolveAll(const RefScope& scope);
};

GameObject* ResolveRefTarget(const RefScope& scope, const std::string& path, ReadContext& ctx);
// The first component of a type on an object, by dynamic type; template helper below.
template <class T>
T* FirstComponentOf(GameObject* obj);

template <class T>
void ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx);

// Reads declared fields from a JSON object and notes which keys were used.
class JsonFieldReader {
 public:
  JsonFieldReader(const nlohmann::json& j, ReadContext& ctx) : j_(j), ctx_(ctx) {}
  template <class T>
  void operator()(std::string_view name, T& field) {
    auto it = j_.find(std::string(name));
    used_.insert(std::string(name));
    // An absent key is no error: the field keeps the value it had, which is how defaults survive.
    if (it == j_.end()) return;
    // Reading a nested record overwrites the name in the shared context, so the outer name is put
    // back for errors reported after it.
    std::string saved = ctx_.field;
    ctx_.field = std::string(name);
    ReadValue(*it, field, ctx_);
    ctx_.field = saved;
  }
  // Keys present in the JSON that no field claimed.
  std::vector<std::string> Unused(const std::set<std::string>& reserved) const {
    std::vector<std::string> out;
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!used_.count(it.key()) && !reserved.count(it.key())) out.push_back(it.key());
    return out;
  }

 private:
  // Held by reference, so the JSON value must outlive the reader.
  const nlohmann::json& j_;
  ReadContext& ctx_;
  std::set<std::string> used_;
};

// These traits are false by default, and a partial specialization makes them true for one template
// family. ReadValue, WriteValue and RefRemapper branch on them.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {};

bool ReadColor(const nlohmann::json& j, Color& out);

// On a mismatch of kind the branches report through ctx and leave the value unchanged, so reading
// goes on and one pass can collect several errors.
template <class T>
void ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx) {
  using nlohmann::json;
  // Must come before the arithmetic branch, since bool counts as arithmetic and a JSON true would
  // be refused there as not a number.
  if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean())
      out = j.get<bool>();
    else if (j.is_number())
      out = j.get<double>() != 0;
    else
      ctx.Error("expected a bool");
  } else if constexpr (std::is_enum_v<T>) {
    if (j.is_number_integer())
      out = static_cast<T>(j.get<int>());
    else if (j.is_string()) {
      // Names go through the enum's own table, while an integer is cast directly and not compared
      // with the known members.
      if (!EnumFromName(j.get<std::string>(), out))
        ctx.Error("unknown member '" + j.get<std::string>() + "'");
    } else
      ctx.Error("expected an enumeration member");
  } else if constexpr (std::is_arithmetic_v<T>) {
    // The number passes through double, so 2.7 read into an int becomes 2.
    if (j.is_number())
      out = static_cast<T>(j.get<double>());
    else
      ctx.Error("expected a number");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string())
      out = j.get<std::string>();
    else if (j.is_null())
      out.clear();
    else
      ctx.Error("expected a string");
  } else if constexpr (std::is_same_v<T, Vec2>) {
    if (j.is_array() && j.size() >= 2)
      out = {j[0].get<float>(), j[1].get<float>()};
    else
      ctx.Error("expected [x, y]");
  } else if constexpr (std::is_same_v<T, Vec3>) {
    // Two numbers are enough: [1, 2] gives (1, 2, 0).
    if (j.is_array() && j.size() >= 2)
      out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.f};
    else
      ctx.Error("expected [x, y, z]");
  } else if constexpr (std::is_same_v<T, Color>) {
    if (!ReadColor(j, out)) ctx.Error("expected a colour [r, g, b, a] or \"#RRGGBB[AA]\"");
  } else if constexpr (std::is_same_v<T, Rect>) {
    if (j.is_array() && j.size() == 4)
      out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    else
      ctx.Error("expected [x, y, width, height]");
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) {
      ctx.Error("expected an array");
      return;
    }
    out.clear();
    // Sized in full before reading, because references inside the elements store their addresses
    // for later; growing the vector step by step would move them.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) ReadValue(j[i], out[i], ctx);
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    // Starts from the present value, so a partial record changes only the keys it names. The copy
    // is stored back only if reading it added no error.
    typename T::value_type v = out.value_or(typename T::value_type{});
    int before = ctx.errors;
    ReadValue(j, v, ctx);
    if (ctx.errors == before) out = std::move(v);
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) {
      ctx.Error("expected an object");
      return;
    }
    out.clear();
    // Indexing creates the entry and reads into it directly. Map nodes do not move on later
    // inserts, so stored field addresses remain good.
    for (auto it = j.begin(); it != j.end(); ++it) ReadValue(it.value(), out[it.key()], ctx);
  } else if constexpr (IsSharedPtr<T>::value) {
    using E = typename T::element_type;
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    // An existing record is filled in place, so keys missing from the JSON keep their values and
    // other holders of the pointer see the change.
    if (!out) out = std::make_shared<E>();
    ReadValue(j, *out, ctx);
  } else if constexpr (IsRef<T>::value) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) {
      ctx.Error("expected a reference path");
      return;
    }
    std::string path = j.get<std::string>();
    // Taken now, because the context will have moved on to other objects by the time the callback
    // runs.
    std::string where = ctx.Where();
    T* field = &out;
    // The field is captured by address and the context by reference; both must outlive the
    // callback.
    ctx.deferred.push_back([field, path, where, &ctx](const RefScope& scope) {
      std::string saved = ctx.objectPath;
      GameObject* obj = ResolveRefTarget(scope, path, ctx);
      if (!obj) {
        ctx.Error("at " + where + ": reference '" + path + "' names no object in the document");
        return;
      }
      using Target = std::remove_cvref_t<decltype(*field->get())>;
      if constexpr (std::is_same_v<Target, GameObject>) {
        *field = Ref<GameObject>(obj);
      } else {
        // A missing component is reported and the reference becomes null, whereas a missing object
        // returns earlier and leaves the field as it was.
        Target* c = FirstComponentOf<Target>(obj);
        if (!c) ctx.Error("at " + where + ": object '" + path + "' has no component of the type");
        *field = Ref<Target>(c);
      }
    });
  } else if constexpr (IsAsset<T>::value) {
    if (j.is_null())
      out = T{};
    else if (j.is_string())
      out = T(j.get<std::string>());
    else
      ctx.Error("expected a resource path");
  } else if constexpr (HasFields<T>) {
    if (!j.is_object()) {
      ctx.Error("expected an object");
      return;
    }
    // The nested reader has its own set of used keys but shares the context. Nothing is reserved
    // here, so a misspelt key in a nested record counts as an error.
    JsonFieldReader r(j, ctx);
    out.Fields(r);
    for (auto& k : r.Unused({})) ctx.Error("unknown field '" + k + "'");
  } else {
    // The condition depends on T, so it fails only when the template is instantiated with an
    // unsupported type.
    static_assert(sizeof(T) == 0, "field type cannot be read from a document");
  }
}

// Rewrites references that point into an original object tree so they point at its copy.
class RefRemapper {
 public:
  // The map goes from each original to its copy. It is held by reference and must outlive the
  // remapper.
  explicit RefRemapper(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
  template <class T>
  void operator()(std::string_view, T& field) {
    Visit(field);
  }

 private:
  template <class T>
  void Visit(T& v) {
    if constexpr (IsRef<T>::value) {
      if (auto* p = v.get()) {
        auto it = map_.find(p);
        // A target without an entry lies outside the copied tree, so the reference keeps pointing
        // at it.
        if (it != map_.end()) {
          using Target = std::remove_cvref_t<decltype(*v.get())>;
          // The unchecked cast relies on the map pairing each object with a copy of the same type.
          v = Ref<Target>(static_cast<Target*>(it->second));
        }
      }
    } else if constexpr (IsVector<T>::value) {
      for (auto& e : v) Visit(e);
    } else if constexpr (IsSharedPtr<T>::value) {
      // Shared records stay shared; nothing inside them points into the tree.
    } else if constexpr (HasFields<T> && !std::is_arithmetic_v<T>) {
      v.Fields(*this);
    }
  }
  const std::unordered_map<const Object*, Object*>& map_;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
// Declared near the top for ReadValue but defined here, after GameObject.h, because calling
// GetComponent needs the complete class.
template <class T>
T* FirstComponentOf(GameObject* obj) {
  return obj ? obj->GetComponent<T>() : nullptr;
}
}  // namespace engine
