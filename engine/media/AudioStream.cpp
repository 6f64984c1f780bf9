/*
 * Holds a sliding window of sound, the frames from start_ up to end_, under one mutex. Write
 * appends at the end, DiscardBefore cuts from the front, and Read copies from any position without
 * using anything up. WaitForRoom lets a writer hold back while the window is too long. The deque's
 * size must always match end_ - start_ frames, so the edges and samples change under the same
 * lock.
 */
#include "engine/media/AudioStream.h"

#include <algorithm>
#include <thread>

#include "engine/media/PcmFormat.h"

namespace engine::media {
namespace {
// A timestamp jump larger than this is damage, not a pause in the sound.
constexpr std::int64_t kMaxGapFrames = 10LL * kSampleRate;
}  // namespace

void AudioStream::Write(std::int64_t atFrame, std::span<const std::int16_t> interleaved) {
  std::lock_guard lock(mutex_);
  if (ended_) return;
  std::int64_t frames = static_cast<std::int64_t>(interleaved.size() / kChannels);
  std::int64_t skip = 0;
  if (atFrame < end_) {
    // With end_ at 1000, a block of 500 frames at 800 skips 200 and adds 300. A block wholly
    // behind end_ adds nothing.
    skip = std::min(frames, end_ - atFrame);
  } else if (atFrame > end_) {
    // The cap bounds how much silence a single bad timestamp can add.
    const std::int64_t gap = std::min(atFrame - end_, kMaxGapFrames);
    samples_.insert(samples_.end(), static_cast<std::size_t>(gap * kChannels), 0);
    end_ += gap;
  }
  samples_.insert(samples_.end(), interleaved.begin() + skip * kChannels,
                  interleaved.begin() + frames * kChannels);
  end_ += frames - skip;
}

void AudioStream::MarkEnded() {
  std::lock_guard lock(mutex_);
  ended_ = true;
}

bool AudioStream::WaitForRoom(std::int64_t frames, std::chrono::milliseconds timeout) {
  // Polled rather than signalled: the reader discards from the main thread, and a wake-up sent
  // from there lets the scheduler run the decoder on the main thread's core mid-frame.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    {
      // Locked only for the test, so others can read and discard during the sleep. Testing before
      // the deadline gives even a zero timeout one try.
      std::lock_guard lock(mutex_);
      if (end_ - start_ < frames) return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        std::chrono::milliseconds(2), deadline - now));
  }
}

std::int64_t AudioStream::Read(std::int64_t fromFrame, std::span<std::int16_t> out) const {
  std::fill(out.begin(), out.end(), std::int16_t{0});
  const std::int64_t count = static_cast<std::int64_t>(out.size() / kChannels);
  std::lock_guard lock(mutex_);
  // With frames 1000 to 1500 held, a read of 1024 from 900 gives 100 silent frames, 500 real ones
  // and 424 silent, and returns 500.
  const std::int64_t first = std::max(fromFrame, start_);
  const std::int64_t last = std::min(fromFrame + count, end_);
  if (first >= last) return 0;
  const auto source = samples_.begin() + (first - start_) * kChannels;
  std::copy(source, source + (last - first) * kChannels,
            out.begin() + (first - fromFrame) * kChannels);
  return last - first;
}

void AudioStream::DiscardBefore(std::int64_t frame) {
  std::lock_guard lock(mutex_);
  if (frame <= start_) return;
  const std::int64_t drop = std::min(frame, end_) - start_;
  samples_.erase(samples_.begin(), samples_.begin() + drop * kChannels);
  // A frame past end_ empties the window and moves both edges there, so Write drops late samples
  // from before that point.
  start_ = frame;
  end_ = std::max(end_, start_);
}

bool AudioStream::Ended() const {
  std::lock_guard lock(mutex_);
  return ended_;
}

std::int64_t AudioStream::EndFrame() const {
  std::lock_guard lock(mutex_);
  return end_;
}

std::int64_t AudioStream::BufferedFrames() const {
  std::lock_guard lock(mutex_);
  return end_ - start_;
}

}  // namespace engine::media
