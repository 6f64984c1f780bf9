#pragma once
#include <string>
#include <typeinfo>

#include "engine/ComponentRegistry.h"

// The class's own name: the registered component name, or the C++ name.
template <class T>
std::string QualifiedTypeName() {
  if (const auto* t = engine::ComponentRegistry::Find(std::type_index(typeid(T)))) return t->name;
  return engine::ComponentRegistry::CppName(typeid(T));
}
