/*
 * Holds one process-wide table of component types, searchable by registered name or by C++ type.
 * Each access takes the same mutex, and lookups hand out pointers into the table.
 */
#include "engine/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {
struct RegistryData {
  std::mutex mutex;
  std::map<std::string, ComponentType> byName;
  // Points into byName, whose map nodes don't move when more types are added.
  std::unordered_map<std::type_index, const ComponentType*> byType;
};
// Built on first use, so registrations from other files' static initialisers work in whatever
// order they run.
RegistryData& Data() {
  static RegistryData d;
  return d;
}
}  // namespace

void ComponentRegistry::Add(ComponentType t) {
  auto& d = Data();
  std::lock_guard lock(d.mutex);
  if (auto taken = d.byName.find(t.name); taken != d.byName.end())
    throw std::logic_error("Component type name \"" + t.name + "\" is registered twice: by " +
                           CppName(taken->second.type) + " and by " + CppName(t.type));
  std::string name = t.name;
  auto [it, inserted] = d.byName.emplace(std::move(name), std::move(t));
  // If a type is registered under two names, lookup by type gives the later one.
  d.byType[it->second.type] = &it->second;
}

std::string ComponentRegistry::CppName(std::type_index type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> d(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && d ? std::string(d.get()) : std::string(type.name());
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  auto& d = Data();
  std::lock_guard lock(d.mutex);
  auto it = d.byName.find(name);
  return it == d.byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  auto& d = Data();
  std::lock_guard lock(d.mutex);
  auto it = d.byType.find(type);
  return it == d.byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  auto& d = Data();
  std::lock_guard lock(d.mutex);
  std::vector<std::string> out;
  for (auto& [n, t] : d.byName) out.push_back(n);
  return out;
}

}  // namespace engine
