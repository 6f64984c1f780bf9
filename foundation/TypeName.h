#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/ComponentRegistry.h"

// The class's own name: the registered component name, or the demangled C++ name.
template <class T>
std::string QualifiedTypeName() {
  if (const auto* t = engine::ComponentRegistry::Find(std::type_index(typeid(T)))) return t->name;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(
      abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && d ? std::string(d.get()) : std::string(typeid(T).name());
}
