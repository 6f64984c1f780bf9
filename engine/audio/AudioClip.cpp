/*
 * Wraps decoded samples from engine::media in a named resource, made from samples in memory or
 * loaded from a file. After a failed decode Load still returns a clip, whose valid() is false,
 * while TryLoad returns null.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const media::AudioClip> data)
    : name_(std::move(name)), data_(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::vector<std::int16_t> interleaved) {
  // `name` is copied here because the next line moves it away.
  auto data = std::make_shared<const media::AudioClip>(name, std::move(interleaved));
  return std::make_shared<AudioClip>(std::move(name), std::move(data));
}

std::shared_ptr<AudioClip> ResourceTraits<AudioClip>::Load(const std::string& file,
                                                           const std::string& path) {
  // A failure is logged by the decoder; the clip stays, silent, so it is not tried again.
  auto data = media::AudioClip::Load(file);
  // Keeps what follows the last slash: "sfx/hit.wav" gives "hit.wav". Without a slash, npos + 1
  // wraps to 0 and the whole path is kept.
  return std::make_shared<AudioClip>(path.substr(path.find_last_of('/') + 1), std::move(data));
}

std::shared_ptr<AudioClip> ResourceTraits<AudioClip>::TryLoad(const std::string& file,
                                                              const std::string& path) {
  auto data = media::AudioClip::TryLoad(file);
  if (!data) return nullptr;
  return std::make_shared<AudioClip>(path.substr(path.find_last_of('/') + 1), std::move(data));
}

}  // namespace engine
