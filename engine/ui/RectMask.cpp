/*
 * Registers RectMask, a component without state whose presence Raycaster checks.
 */
#include "engine/ui/RectMask.h"

#include "engine/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(RectMask);

}  // namespace engine
