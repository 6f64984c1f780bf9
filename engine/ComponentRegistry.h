#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/FieldReader.h"

namespace engine {

using MessageFn = std::function<void(Component&, const std::string* arg)>;

// What the engine knows of a component type: how to make, copy and read one, and the
// messages it answers by name.
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::function<std::shared_ptr<Component>(const Component&)> clone;
  std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
  std::function<void(Component&, RefRemapper&)> remap;
  std::unordered_map<std::string, MessageFn> messages;
};

template <class T>
class MessageCollector {
 public:
  explicit MessageCollector(ComponentType& t) : t_(t) {}
  template <class C>
  void operator()(const std::string& name, void (C::*fn)()) {
    t_.messages[name] = [fn](Component& c, const std::string*) { (static_cast<T&>(c).*fn)(); };
  }
  template <class C>
  void operator()(const std::string& name, void (C::*fn)(const std::string&)) {
    t_.messages[name] = [fn](Component& c, const std::string* arg) {
      (static_cast<T&>(c).*fn)(arg ? *arg : std::string());
    };
  }
  template <class C>
  void operator()(const std::string& name, void (C::*fn)(std::string)) {
    t_.messages[name] = [fn](Component& c, const std::string* arg) {
      (static_cast<T&>(c).*fn)(arg ? *arg : std::string());
    };
  }

 private:
  ComponentType& t_;
};

template <class T>
concept HasMessages = requires(MessageCollector<T>& m) {
  T::Messages(m);
};

// Documents name component types, so a name stands for one type: registering a taken name
// throws std::logic_error naming both types, which stops the program as it starts.
class ComponentRegistry {
 public:
  template <class T>
  static bool Register(const std::string& name) {
    ComponentType t;
    t.name = name;
    t.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>)
      t.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    if constexpr (std::is_copy_constructible_v<T>)
      t.clone = [](const Component& c) {
        return std::static_pointer_cast<Component>(std::make_shared<T>(static_cast<const T&>(c)));
      };
    if constexpr (HasFields<T>) {
      t.read = [](Component& c, const nlohmann::json& j, ReadContext& ctx) {
        JsonFieldReader r(j, ctx);
        static_cast<T&>(c).Fields(r);
        for (auto& k : r.Unused({"type", "enabled"}))
          ctx.Error("unknown field '" + k + "' of component " + std::string(c.TypeName()));
      };
      t.remap = [](Component& c, RefRemapper& m) { static_cast<T&>(c).Fields(m); };
    }
    if constexpr (HasMessages<T>) {
      MessageCollector<T> m(t);
      T::Messages(m);
    }
    Add(std::move(t));
    return true;
  }

  static const ComponentType* Find(const std::string& name);
  static const ComponentType* Find(std::type_index type);
  static std::vector<std::string> Names();
  // The C++ name of a type as its source spells it ("engine::Image").
  static std::string CppName(std::type_index type);

 private:
  static void Add(ComponentType t);
};

}  // namespace engine

// Registers a component type under its class name; put it in the type's .cpp file.
#define PD_COMPONENT(T)                                            \
  [[maybe_unused]] static const bool pd_component_registered_##T = \
      ::engine::ComponentRegistry::Register<T>(#T)
