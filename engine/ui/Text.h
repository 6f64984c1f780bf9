#pragma once
#include "engine/ui/Label.h"

namespace engine {

// The canvas UI's name for a label; the same widget.
class Text : public Label {};

}  // namespace engine
