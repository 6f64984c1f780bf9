#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/Resources.h"

namespace engine {

// A video file under resources/, known to scenes by its name (the file name without extension).
// Decoding starts only when a player plays it.
class VideoClip {
 public:
  VideoClip(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {}
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }

 private:
  std::string name_;
  std::string file_;
};

template <>
struct ResourceTraits<VideoClip> {
  static constexpr std::array<const char*, 5> extensions{".mp4", ".webm", ".mkv", ".mov", ".ogv"};
  static std::shared_ptr<VideoClip> Load(const std::string& file, const std::string& path);
};

}  // namespace engine
