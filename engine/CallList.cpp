/*
 * Delivers the scene-data calls in list order, then the code listeners, running each handler
 * through the engine's Guard.
 */
#include "engine/CallList.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void CallList::Invoke() const {
  // Copy first: a call may change the list (a button that rebinds itself).
  auto calls = this->calls;
  auto listeners = listeners_;
  for (auto& call : calls) {
    GameObject* target = call.target.get();
    if (!target) {
      Log::Warning("[Debug] A callback's target is missing (" + call.method + ")");
      continue;
    }
    bool delivered = false;
    // Iterates over a copy of the component list: a handler may add or remove components, and the
    // shared pointers keep them alive meanwhile.
    for (auto& c : std::vector<std::shared_ptr<Component>>(target->components())) {
      const ComponentType* t = c->Type();
      if (!t || (!call.component.empty() && t->name != call.component)) continue;
      auto it = t->messages.find(call.method);
      if (it == t->messages.end()) continue;
      delivered = true;
      const std::string* arg = call.hasArgument ? &call.argument : nullptr;
      Engine::Current().Guard([&] { it->second(*c, arg); });
      // A named component type gets the call once, on its first match; an empty name goes on to
      // the remaining components.
      if (!call.component.empty()) break;
    }
    if (!delivered)
      Log::Warning("[Debug] No handler '" + call.method + "' on '" + target->name() + "'");
  }
  for (auto& l : listeners) Engine::Current().Guard(l);
}

}  // namespace engine
