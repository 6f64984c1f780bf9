#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/media/AudioClip.h"

namespace engine {

// A sound resource: the decoded samples and the name scenes know it by. A file that could not
// be read still makes a clip (without samples) so the failure is told once; it plays nothing.
class AudioClip {
 public:
  AudioClip(std::string name, std::shared_ptr<const media::AudioClip> data);
  // A clip from interleaved stereo samples at 44.1 kHz (generated sounds, tests).
  static std::shared_ptr<AudioClip> FromSamples(std::string name,
                                                std::vector<std::int16_t> interleaved);

  const std::string& name() const { return name_; }
  // Seconds; 0 for a clip without samples.
  double length() const { return data_ ? data_->length() : 0; }
  bool valid() const { return data_ != nullptr; }
  const std::shared_ptr<const media::AudioClip>& data() const { return data_; }

 private:
  std::string name_;
  std::shared_ptr<const media::AudioClip> data_;
};

template <>
struct ResourceTraits<AudioClip> {
  static constexpr std::array<const char*, 3> extensions{".wav", ".ogg", ".mp3"};
  static std::shared_ptr<AudioClip> Load(const std::string& file, const std::string& path);
  // Quietly, null on failure; safe on any thread.
  static std::shared_ptr<AudioClip> TryLoad(const std::string& file, const std::string& path);
};

}  // namespace engine
