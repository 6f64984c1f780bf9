#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentType;

// A behaviour attached to a scene object. The engine calls the hooks in this order:
// Awake, OnEnable (on creation or first activation), Start (once, before the first Update),
// then per frame FixedUpdate, Update, LateUpdate; OnDisable, OnDestroy when it goes.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // The registered type name ("Suspect"), or "" for an unregistered type.
  std::string_view TypeName() const;
  const ComponentType* Type() const { return type_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool /*focus*/) {}
  virtual void OnApplicationPause(bool /*pause*/) {}

  // Routines. Starting runs the routine up to its first wait.
  RoutineHandle StartRoutine(Routine r, std::string name = {});
  void StopRoutine(const RoutineHandle& h);
  void StopAllRoutines();

  // Delayed invocation on scaled game time.
  void Invoke(std::string name, std::function<void()> fn, float seconds);
  void InvokeRepeating(std::string name, std::function<void()> fn, float seconds, float rate);
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;
  void CancelInvoke(std::string_view name);
  void CancelInvoke();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 private:
  friend class Engine;
  friend class RoutineScheduler;
  friend class GameObject;
  friend struct ComponentType;
  friend class DocumentLoader;

  GameObject* gameObject_ = nullptr;  // the owner; outlives its components
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable delivered, OnDisable pending
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine

#include "engine/GameObject.h"
