#pragma once
#include <mutex>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/TypeName.h"

// A game service reached through Instance(): the one T in the loaded scenes, created on
// demand. Every deriving class makes its own object persistent when it is created.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (appIsClosing) return nullptr;
    std::lock_guard lock(_syncobj);
    if (!_instance) {
      auto& engine = engine::Engine::Current();
      auto found = engine.FindObjectsOfType<T>();
      if (!found.empty()) {
        _instance = found.front();
        if (found.size() > 1)
          engine::Log::Error("There is more than one " + QualifiedTypeName<T>() + " in the scene.");
      }
      if (!_instance) {
        const std::string name = QualifiedTypeName<T>();
        engine::GameObject* obj = engine::GameObject::Find(name);
        if (!obj) obj = engine::GameObject::Create(name);
        T* created = obj->AddComponent<T>();
        if (!_instance) _instance = created;
      }
    }
    return _instance.get();
  }

  void OnApplicationQuit() override { appIsClosing = true; }

  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _syncobj;
  static inline bool appIsClosing = false;
};
