/*
 * Holds only the PD_COMPONENT entry for SortingGroup, whose members are all defined in its header.
 */
#include "engine/render/SortingGroup.h"

#include "engine/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(SortingGroup);

}  // namespace engine
