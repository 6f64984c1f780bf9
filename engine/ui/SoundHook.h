#pragma once
#include <string>

#include "engine/Engine.h"

namespace engine {

// Where the UI's sounds go. The audio system installs an implementation; until one is
// installed, UI sounds are silent.
class SoundHook : public EngineSystem {
 public:
  virtual void PlayOneShot(const std::string& clipPath, float volume, float pitch) = 0;
};

}  // namespace engine
