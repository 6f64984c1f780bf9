/*
 * Registers the component; what it does with a click is in the header.
 */
#include "foundation/PopupBackground.h"

#include "engine/ComponentRegistry.h"

PD_COMPONENT(PopupBackground);
