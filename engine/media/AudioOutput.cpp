/*
 * Chooses what stands behind the AudioOutput interface: a LateAudioOutput whose opener tries SDL,
 * or a SilentAudioOutput when no device is wanted.
 */
#include "engine/media/AudioOutput.h"

#include "engine/media/LateAudioOutput.h"
#include "engine/media/SdlAudioOutput.h"
#include "engine/media/SilentAudioOutput.h"

namespace engine::media {

std::unique_ptr<AudioOutput> MakeAudioOutput(bool device) {
  if (device)
    return std::make_unique<LateAudioOutput>(
        [](std::string& error) -> std::unique_ptr<AudioOutput> {
          return SdlAudioOutput::Open(error);
        });
  return std::make_unique<SilentAudioOutput>();
}

}  // namespace engine::media
