/*
 * Looks up the scene's settings popup in Awake and keeps a reference to it; if there is none, the
 * exception is caught on the spot and logged, and infoPopup stays empty.
 */
#include "account/zid/DropdownTriggerActive.h"

#include <stdexcept>

#include "account/zid/QmZIDInfoPopup.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"

PD_COMPONENT(DropdownTriggerActive);

void DropdownTriggerActive::Awake() {
  try {
    auto* popup = engine::Engine::Current().FindObjectOfType<QmZIDInfoPopup>();
    if (!popup) throw std::runtime_error("no settings popup in the scene");
    infoPopup = engine::Ref<QmZIDInfoPopup>(popup);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("[Exception] ") + e.what());
  }
}
