#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/media/AudioStream.h"
#include "engine/media/VideoFrame.h"

namespace engine::media {

// Decodes a video file on a thread of its own: pictures into a small queue of RGBA frames at the
// size asked for, sound into an AudioStream. The main thread picks the frame for its clock with
// FrameAt and never waits for decoding. A file that cannot be played leaves the decoder Failed
// with a reason; nothing blocks and nothing crashes.
class VideoDecoder {
 public:
  struct Options {
    // Output size; 0 keeps the source's, and a single 0 keeps its aspect.
    int width = 0;
    int height = 0;
    // Frames decoded ahead of the clock.
    int queueFrames = 6;
    // Where the soundtrack goes; without one it is skipped.
    std::shared_ptr<AudioStream> audio;
  };
  enum class State { Decoding, Finished, Failed };

  // Opens the file at once (a failure is logged and known on return), then starts decoding.
  VideoDecoder(const std::filesystem::path& path, Options options);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // The latest frame whose time is at or before `time`; older ones are dropped. nullptr before
  // the first one has arrived. The frame stays valid until the next FrameAt or WaitForFrameAt.
  // Times only ever move forward.
  const VideoFrame* FrameAt(double time);
  // For runs that must show the same picture at the same time every run (headless screenshots):
  // waits, at most `timeout`, until the frame for `time` is known, then takes it like FrameAt.
  // False when it gave up.
  bool WaitForFrameAt(double time, std::chrono::milliseconds timeout);
  const VideoFrame* Current() const;

  // Ends decoding and joins the thread. Frames already taken stay readable.
  void Stop();

  State state() const;
  bool Failed() const { return state() == State::Failed; }
  std::string Error() const;
  // Decoded to the end and every frame handed out.
  bool Eof() const;

  // Seconds; 0 when the file does not say.
  double duration() const;
  double frameRate() const;
  int width() const;
  int height() const;
  bool hasAudio() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::media
