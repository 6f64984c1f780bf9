#pragma once
#include <cstdint>

namespace engine::media {

// Every sound inside the engine is interleaved signed 16-bit stereo at 44.1 kHz, so mixing never
// converts. A "frame" is one sample per channel.
inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

inline constexpr std::int64_t SecondsToFrames(double seconds) {
  return static_cast<std::int64_t>(seconds * kSampleRate + (seconds < 0 ? -0.5 : 0.5));
}
inline constexpr double FramesToSeconds(std::int64_t frames) {
  return static_cast<double>(frames) / kSampleRate;
}

}  // namespace engine::media
