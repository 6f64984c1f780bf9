/*
 * Registers InputModule with the component registry; its settings live in the header.
 */
#include "engine/ui/InputModule.h"

#include "engine/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(InputModule);

}  // namespace engine
