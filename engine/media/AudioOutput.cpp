#include "engine/media/AudioOutput.h"

#include "engine/media/MediaLog.h"
#include "engine/media/SdlAudioOutput.h"
#include "engine/media/SilentAudioOutput.h"

namespace engine::media {

std::unique_ptr<AudioOutput> MakeAudioOutput(bool device) {
  if (device) {
    std::string error;
    if (auto output = SdlAudioOutput::Open(error)) return output;
    LogError("No audio device (" + error + "); the game runs without sound");
  }
  return std::make_unique<SilentAudioOutput>();
}

}  // namespace engine::media
