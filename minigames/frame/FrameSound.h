#pragma once
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"

// One-shot sounds of the frame and the arrest control, played to their end.
class FrameSound {
 public:
  static void Play(const engine::Asset<engine::AudioClip>& clip);
};
