#pragma once
#include <mutex>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "foundation/TypeName.h"

// A framework service: always its own persistent instance, made on first access.
template <class T>
class ServiceSingleton : public engine::Component {
 public:
  static constexpr int nFrameRate = 60;

  static T* Instance() {
    if (!_instance) {
      std::lock_guard lock(_syncobj);
      if (!_instance) {
        engine::GameObject* obj = engine::GameObject::Create(QualifiedTypeName<T>());
        engine::Object::DontDestroyOnLoad(obj);
        T* created = obj->AddComponent<T>();
        if (!_instance) _instance = created;
      }
    }
    return _instance.get();
  }

  // Deriving classes with a creation step of their own call this first.
  void Awake() override {
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(nFrameRate);
  }

  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _syncobj;
};
