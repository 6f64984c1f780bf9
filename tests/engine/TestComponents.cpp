/*
 * Places the PD_COMPONENT macro for Recorder in one source file.
 */
#include "TestComponents.h"

PD_COMPONENT(Recorder);
