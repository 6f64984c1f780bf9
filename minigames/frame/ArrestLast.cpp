/*
 * Finds the Suspect beside it in Awake and starts its arrest animation in Start.
 */
#include "minigames/frame/ArrestLast.h"

#include "engine/ComponentRegistry.h"

PD_COMPONENT(ArrestLast);

void ArrestLast::Awake() {
  suspect = GetComponent<Suspect>();
}

void ArrestLast::Start() {
  if (auto* s = suspect.get()) s->OnAnimation_Arrest();
}
