/*
 * Forwards a component's routines, timed calls and live enable changes to the current Engine,
 * passing the component itself as the owner to start, find or cancel them by.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"

namespace engine {

// The owner, lifecycle flags and routines aren't copied, so they start from their defaults and a
// copy is unattached.
Component::Component(const Component& other)
    : Object(other), type_(other.type_), enabled_(other.enabled_) {}

Component::~Component() = default;

// Needs an owner: gameObject_ is dereferenced unchecked.
Transform& Component::transform() const {
  return gameObject_->transform();
}

std::string_view Component::TypeName() const {
  return type_ ? std::string_view(type_->name) : std::string_view();
}

void Component::SetEnabled(bool value) {
  if (value == enabled_) return;
  // On a live object the engine carries out the change; otherwise just the flag is stored.
  if (gameObject_ && gameObject_->isLive()) {
    Engine::Current().SetEnabled(this, value);
  } else {
    enabled_ = value;
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !IsDestroyed() && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine r, std::string name) {
  return Engine::Current().StartRoutine(this, std::move(r), std::move(name));
}

void Component::StopRoutine(const RoutineHandle& h) {
  if (auto s = h.state()) Engine::Current().StopRoutine(s);
}

void Component::StopAllRoutines() {
  Engine::Current().StopAllRoutines(this);
}

// A one-time call is scheduled as a repeating one with a rate of -1.
void Component::Invoke(std::string name, std::function<void()> fn, float seconds) {
  InvokeRepeating(std::move(name), std::move(fn), seconds, -1);
}

void Component::InvokeRepeating(std::string name, std::function<void()> fn, float seconds,
                                float rate) {
  // The weak pointer lets the entry refer to the component without keeping it alive.
  Engine::Current().invocations().Add(
      {weak_from_this(), this, std::move(name), std::move(fn), seconds, rate});
}

bool Component::IsInvoking(std::string_view name) const {
  return Engine::Current().invocations().IsScheduled(this, name);
}

bool Component::IsInvoking() const {
  return Engine::Current().invocations().IsScheduled(this);
}

void Component::CancelInvoke(std::string_view name) {
  Engine::Current().invocations().Cancel(this, name);
}

void Component::CancelInvoke() {
  Engine::Current().invocations().Cancel(this);
}

}  // namespace engine
