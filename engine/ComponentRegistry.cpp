#include "engine/ComponentRegistry.h"

#include <mutex>

namespace engine {
namespace {
struct RegistryData {
  std::mutex mutex;
  std::map<std::string, ComponentType> byName;
  std::unordered_map<std::type_index, const ComponentType*> byType;
};
RegistryData& Data() {
  static RegistryData d;
  return d;
}
}  // namespace

void ComponentRegistry::Add(ComponentType t) {
  auto& d = Data();
  std::lock_guard lock(d.mutex);
  std::string name = t.name;
  auto [it, inserted] = d.byName.insert_or_assign(name, std::move(t));
  d.byType[it->second.type] = &it->second;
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
