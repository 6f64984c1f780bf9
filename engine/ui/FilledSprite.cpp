/*
 * Runs the registration macro for FilledSprite; its drawing is inherited from Image.
 */
#include "engine/ui/FilledSprite.h"

#include "engine/ComponentRegistry.h"

namespace engine {

PD_COMPONENT(FilledSprite);

}  // namespace engine
