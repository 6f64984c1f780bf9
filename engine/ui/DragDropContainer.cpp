/*
 * Registers the drop container component; its behaviour sits inline in the class.
 */
#include "engine/ui/DragDropContainer.h"

#include "engine/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(DragDropContainer);

}  // namespace engine
