/*
 * Registers the editor platform object, whose methods are inline in the header.
 */
#include "framework/bootstrap/QmEditorApplication.h"

#include "engine/ComponentRegistry.h"

PD_COMPONENT(QmEditorApplication);
