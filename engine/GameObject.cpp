/*
 * Implements scene objects: activation, attaching components, messages, paths and tag search. Live
 * objects hand activation and attachment to the current Engine, while objects that are not live
 * only record the change. Hierarchy questions are answered by walking up the parents, and the tag
 * search walks down from the scene roots.
 */
#include "engine/GameObject.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

GameObject::GameObject(std::string name) {
  name_ = std::move(name);
}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
  // An object outside a loaded scene is never active, whatever its own flag says; otherwise one
  // inactive ancestor is enough to make it inactive.
  if (!live_) return false;
  for (const GameObject* g = this; g; g = g->transform_.parentObject())
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (!live_) {
    activeSelf_ = value;
    return;
  }
  Engine::Current().SetActive(this, value);
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->transform_.parentObject()) g = g->transform_.parentObject();
  // Only a root stores its scene, so the walk has to reach the top first.
  return g->scene_;
}

Component* GameObject::Attach(std::shared_ptr<Component> c) {
  c->gameObject_ = this;
  // The type is looked up by dynamic type if not already set; SendMessage skips components without
  // one.
  if (!c->type_) c->type_ = ComponentRegistry::Find(std::type_index(typeid(*c)));
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (live_) Engine::Current().AttachComponent(this, raw);
  return raw;
}

bool GameObject::SendMessage(std::string_view message, const std::string* arg) {
  bool any = false;
  std::string name(message);
  auto comps = components_;  // a handler may add or remove components
  for (auto& c : comps) {
    // An earlier handler may have destroyed this component; the copied list still keeps its memory
    // alive.
    if (c->IsDestroyed() || !c->Type()) continue;
    auto it = c->Type()->messages.find(name);
    if (it == c->Type()->messages.end()) continue;
    any = true;
    Engine::Current().Guard([&] { it->second(*c, arg); });
  }
  return any;
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* g = transform_.parentObject(); g; g = g->transform_.parentObject())
    p = g->name() + "/" + p;
  return p;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  return Engine::Current().FindObject(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    // Returning here skips the whole subtree, as children of an inactive object are inactive too.
    if (!g->activeInHierarchy() || g->IsDestroyed()) return;
    if (g->tag_ == tag) out.push_back(g);
    for (auto& ch : g->transform_.children()) walk(ch.get());
  };
  for (Scene* s : Engine::Current().LoadedScenes())
    for (GameObject* r : s->GetRootGameObjects()) walk(r);
  return out;
}

}  // namespace engine
