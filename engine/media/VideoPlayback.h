#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/media/AudioMixer.h"
#include "engine/media/VideoClock.h"
#include "engine/media/VideoDecoder.h"

namespace engine::media {

// One clip playing: the decoder, the clock that paces it and the voice its sound plays on.
// The end comes when the clock reaches the clip's duration, however far decoding has got, so a
// headless run ends a video at the same step every time. Main thread only.
class VideoPlayback {
 public:
  struct Options {
    int width = 0;  // picture size; 0 keeps the clip's
    int height = 0;
    bool sound = true;
    float volume = 1.0f;
    bool muted = false;
    // Wait for the decoder each frame so every run shows the same picture at the same time
    // (headless screenshots). Never for a windowed game: the frame would wait for decoding.
    bool exactFrames = false;
    std::chrono::milliseconds exactTimeout{2000};
  };
  enum class State { Idle, Playing, Paused, Ended, Failed };

  // Without a mixer the sound is dropped.
  explicit VideoPlayback(AudioMixer* mixer = nullptr);
  ~VideoPlayback();
  VideoPlayback(const VideoPlayback&) = delete;
  VideoPlayback& operator=(const VideoPlayback&) = delete;

  // Opens `path` and plays it from time 0. False when it cannot be played: logged, Failed, and
  // onError raised at the next Advance.
  bool Play(const std::filesystem::path& path, const Options& options);
  bool Play(const std::filesystem::path& path) { return Play(path, Options{}); }
  void Pause();
  void Resume();
  // Back to Idle; the decoder thread is joined.
  void Stop();
  void SetVolume(float volume);
  void SetMute(bool muted);

  // Once per engine frame, also when the picture is not drawn (the decoder waits for its frames
  // to be taken): moves the clock on, takes the frame for it, raises end and error.
  void Advance(double seconds);

  // Raised from Advance only, never from inside Play or Stop.
  std::function<void()> onEnded;
  std::function<void(const std::string&)> onError;

  // The picture for the current time; nullptr before the first one.
  const VideoFrame* Frame() const { return frame_; }
  State state() const { return state_; }
  bool IsPlaying() const { return state_ == State::Playing; }
  double Time() const { return clock_.Time(); }
  // Seconds; 0 before a clip is open or when the file does not say.
  double Duration() const;
  const std::string& Error() const { return error_; }
  VoiceId voice() const { return voice_; }

 private:
  void Fail(std::string reason);
  bool ReachedEnd() const;
  void StopSound();

  AudioMixer* mixer_;
  std::filesystem::path path_;
  Options options_;
  std::unique_ptr<VideoDecoder> decoder_;
  std::shared_ptr<AudioStream> stream_;
  VoiceId voice_ = kNoVoice;
  VideoClock clock_;
  const VideoFrame* frame_ = nullptr;
  State state_ = State::Idle;
  std::string error_;
  bool errorPending_ = false;
};

}  // namespace engine::media
