/*
 * Enters Text in the component registry; its behaviour is Label's.
 */
#include "engine/ui/Text.h"

#include "engine/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(Text);

}  // namespace engine
