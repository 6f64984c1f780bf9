#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

namespace engine::media {

// Sound that arrives while it plays (a video's soundtrack): a decoder thread writes PCM at
// absolute frame positions, the audio output reads at its own position, and the game clock
// discards what lies behind it. Thread-safe.
class AudioStream {
 public:
  // Writer side. Samples are interleaved stereo; `atFrame` is where the first one plays.
  // Gaps are filled with silence, overlaps and anything already discarded are dropped.
  void Write(std::int64_t atFrame, std::span<const std::int16_t> interleaved);
  // No more writes will come: the sound ends at EndFrame().
  void MarkEnded();
  // Waits up to `timeout` until fewer than `frames` frames lie ahead of the discard point.
  bool WaitForRoom(std::int64_t frames, std::chrono::milliseconds timeout);

  // Reader side. Copies the frames from `fromFrame` into `out` (silence where nothing is held)
  // and returns how many frames came from the stream.
  std::int64_t Read(std::int64_t fromFrame, std::span<std::int16_t> out) const;
  void DiscardBefore(std::int64_t frame);

  bool Ended() const;
  std::int64_t EndFrame() const;
  std::int64_t BufferedFrames() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::int16_t> samples_;  // frames [start_, end_)
  std::int64_t start_ = 0;
  std::int64_t end_ = 0;
  bool ended_ = false;
};

}  // namespace engine::media
