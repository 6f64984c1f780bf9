#include "suspects/Suspect.h"

#include "engine/ComponentRegistry.h"

PD_COMPONENT(Suspect);
