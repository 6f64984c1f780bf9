#include "engine/Component.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"

namespace engine {

Component::Component(const Component& other)
    : Object(other), type_(other.type_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}

std::string_view Component::TypeName() const {
  return type_ ? std::string_view(type_->name) : std::string_view();
}

void Component::SetEnabled(bool value) {
  if (value == enabled_) return;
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

void Component::Invoke(std::string name, std::function<void()> fn, float seconds) {
  InvokeRepeating(std::move(name), std::move(fn), seconds, -1);
}

void Component::InvokeRepeating(std::string name, std::function<void()> fn, float seconds,
                                float rate) {
  Engine::Current().invocations().push_back(
      {weak_from_this(), this, std::move(name), std::move(fn), seconds, rate});
}

bool Component::IsInvoking(std::string_view name) const {
  for (auto& i : Engine::Current().invocations())
    if (i.component == this && !i.owner.expired() && i.name == name) return true;
  return false;
}

bool Component::IsInvoking() const {
  for (auto& i : Engine::Current().invocations())
    if (i.component == this && !i.owner.expired()) return true;
  return false;
}

void Component::CancelInvoke(std::string_view name) {
  auto& list = Engine::Current().invocations();
  for (auto& i : list)
    if (i.component == this && i.name == name) i.owner.reset();
}

void Component::CancelInvoke() {
  for (auto& i : Engine::Current().invocations())
    if (i.component == this) i.owner.reset();
}

}  // namespace engine
