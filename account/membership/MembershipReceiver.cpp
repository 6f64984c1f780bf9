/*
 * Receives the plug-in's text messages on a scene object and passes each to the CallbackManager
 * function for its kind. Instance() creates the object when needed, Awake claims the static slot
 * and OnDestroy gives it up.
 */
#include "account/membership/MembershipReceiver.h"

#include "account/membership/CallbackManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

PD_COMPONENT(MembershipReceiver);

MembershipReceiver* MembershipReceiver::Instance() {
  if (!instance) {
    engine::GameObject* obj = engine::GameObject::Create(kObjectName);
    obj->AddComponent<MembershipReceiver>();
  }
  // The slot is filled by Awake, not here, so a newly made receiver is returned only if Awake has
  // run by the time AddComponent comes back.
  return instance.get();
}

void MembershipReceiver::Awake() {
  // A second receiver removes its own object and leaves the first in charge.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = engine::Ref<MembershipReceiver>(this);
  DontDestroyOnLoad(gameObject());
}

void MembershipReceiver::OnDestroy() {
  // A duplicate being destroyed must not empty the slot that the live receiver holds.
  if (instance.get() == this) instance = {};
}

void MembershipReceiver::OnZIDCallback(std::string text) {
  CallbackManager::ZIDCallback(text);
}
void MembershipReceiver::OnZIDCheckGeoIPCallback(std::string text) {
  CallbackManager::ZIDGeoIPCallback(text);
}
void MembershipReceiver::OnBooleanResultCallback(std::string text) {
  CallbackManager::OnBooleanResultCallback(text);
}
void MembershipReceiver::OnStatusResult(std::string text) {
  CallbackManager::OnStatusResultCallback(text);
}
