#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::media {

// A sound decoded whole into memory, in the engine's PCM format (see PcmFormat.h). Shared:
// a playing voice keeps its clip alive even after the resource cache forgets it.
class AudioClip {
 public:
  // Decodes any audio file FFmpeg reads (WAV, OGG, MP3, ...). Logs one line and returns nullptr
  // when the file is missing, unreadable, too long or holds no sound.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& path);
  // The same without a log line on failure (null then), for loading ahead on another thread.
  static std::shared_ptr<const AudioClip> TryLoad(const std::filesystem::path& path);

  // A clip from interleaved stereo samples already in the engine's format (generated sounds).
  AudioClip(std::string name, std::vector<std::int16_t> interleaved,
            std::filesystem::path path = {});

  // The file name without extension, as scenes refer to clips.
  const std::string& name() const { return name_; }
  const std::filesystem::path& path() const { return path_; }
  std::span<const std::int16_t> samples() const { return samples_; }
  std::int64_t frames() const;
  // Seconds.
  double length() const;

 private:
  std::string name_;
  std::filesystem::path path_;
  std::vector<std::int16_t> samples_;
};

}  // namespace engine::media
