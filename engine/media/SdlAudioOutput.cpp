#include "engine/media/SdlAudioOutput.h"

#include "engine/media/PcmFormat.h"

namespace engine::media {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
  // The audio driver alone, not the subsystem: this may run on a thread of its own while the
  // main thread starts video, and the subsystem counts are not shared safely.
  const bool ownDriver = !SDL_GetCurrentAudioDriver();
  if (ownDriver && SDL_AudioInit(nullptr) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
  output->ownDriver_ = ownDriver;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = 1024;  // ~23 ms: short enough for effects, long enough not to starve
  wanted.callback = &SdlAudioOutput::Callback;
  wanted.userdata = output.get();
  SDL_AudioSpec obtained{};
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (output->device_ == 0) {
    error = SDL_GetError();
    // The driver stays: shutting it down waits on its device-watch thread (about 100 ms with
    // ALSA) for nothing.
    output->ownDriver_ = false;
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  output->driver_ = driver ? driver : "sdl";
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing waits for a running callback, so the renderer outlives every use of it.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (ownDriver_) SDL_AudioQuit();
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  output->renderer_.Render({reinterpret_cast<std::int16_t*>(stream), samples});
  output->rendered_ += static_cast<std::int64_t>(samples / kChannels);
}

void SdlAudioOutput::Start(VoiceId id, VoiceSource source, std::int64_t frame, float gain,
                           bool loop) {
  renderer_.Start(id, std::move(source), frame, gain, loop);
}
void SdlAudioOutput::Stop(VoiceId id) {
  renderer_.Stop(id);
}
void SdlAudioOutput::SetPaused(VoiceId id, bool paused) {
  renderer_.SetPaused(id, paused);
}
void SdlAudioOutput::SetGain(VoiceId id, float gain) {
  renderer_.SetGain(id, gain);
}
void SdlAudioOutput::SetLoop(VoiceId id, bool loop) {
  renderer_.SetLoop(id, loop);
}
void SdlAudioOutput::Sync(VoiceId id, std::int64_t frame) {
  renderer_.Sync(id, frame);
}

}  // namespace engine::media
