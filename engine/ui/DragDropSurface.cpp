/*
 * Runs the registration macro for DragDropSurface, whose behaviour sits inline in its header.
 */
#include "engine/ui/DragDropSurface.h"

#include "engine/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(DragDropSurface);

}  // namespace engine
