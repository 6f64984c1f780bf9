/*
 * Registers the Recorder component from a single source file, apart from its class.
 */
#include "tests/support/engine/TestComponents.h"

PD_COMPONENT(Recorder);
