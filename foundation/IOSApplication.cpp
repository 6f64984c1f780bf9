/*
 * Registers the component and marks its game object to survive scene loads.
 */
#include "foundation/IOSApplication.h"

#include "engine/ComponentRegistry.h"

PD_COMPONENT(IOSApplication);

void IOSApplication::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
}
