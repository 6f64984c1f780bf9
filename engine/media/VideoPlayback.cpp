/*
 * Plays one video by driving a decoder, a mixer voice and a clock from Advance. While playing,
 * each call moves the clock, hands its time to the voice and then the decoder, and checks for
 * failure before the end. Play begins with Stop, so a player can be reused. Errors wait in a flag
 * until Advance passes them to onError, even when Play itself failed.
 */
#include "engine/media/VideoPlayback.h"

#include "engine/media/MediaLog.h"

namespace engine::media {

VideoPlayback::VideoPlayback(AudioMixer* mixer) : mixer_(mixer) {}

VideoPlayback::~VideoPlayback() {
  Stop();
}

bool VideoPlayback::Play(const std::filesystem::path& path, const Options& options) {
  Stop();
  path_ = path;
  options_ = options;
  VideoDecoder::Options decoding;
  decoding.width = options.width;
  decoding.height = options.height;
  if (mixer_ && options.sound) {
    stream_ = std::make_shared<AudioStream>();
    decoding.audio = stream_;
  }
  decoder_ = std::make_unique<VideoDecoder>(path, decoding);
  if (decoder_->Failed()) {
    // The decoder has logged the reason.
    state_ = State::Failed;
    error_ = decoder_->Error();
    errorPending_ = true;
    decoder_.reset();
    stream_.reset();
    return false;
  }
  // Without a soundtrack no voice is made, and later calls skip the mixer.
  if (stream_ && decoder_->hasAudio())
    voice_ = mixer_->PlayStream(stream_, options.volume, options.muted);
  clock_.Start();
  state_ = State::Playing;
  return true;
}

void VideoPlayback::Pause() {
  if (state_ != State::Playing) return;
  clock_.Pause();
  if (voice_) mixer_->Pause(voice_);
  state_ = State::Paused;
}

void VideoPlayback::Resume() {
  if (state_ != State::Paused) return;
  clock_.Resume();
  if (voice_) mixer_->Resume(voice_);
  state_ = State::Playing;
}

void VideoPlayback::StopSound() {
  if (voice_) mixer_->Stop(voice_);
  voice_ = kNoVoice;
}

void VideoPlayback::Stop() {
  StopSound();
  // Joins the decoding thread. frame_ points into the decoder, so it is cleared below.
  decoder_.reset();
  stream_.reset();
  clock_.Stop();
  frame_ = nullptr;
  state_ = State::Idle;
  error_.clear();
  errorPending_ = false;
}

void VideoPlayback::SetVolume(float volume) {
  options_.volume = volume;
  if (voice_) mixer_->SetVolume(voice_, volume);
}

void VideoPlayback::SetMute(bool muted) {
  options_.muted = muted;
  if (voice_) mixer_->SetMute(voice_, muted);
}

double VideoPlayback::Duration() const {
  return decoder_ ? decoder_->duration() : 0.0;
}

// Keeps the decoder, so frame_ stays valid until Stop.
void VideoPlayback::Fail(std::string reason) {
  LogError("Video '" + path_.string() + "' stopped: " + reason);
  StopSound();
  state_ = State::Failed;
  error_ = std::move(reason);
  errorPending_ = true;
}

// Needs a decoder, which Play has set whenever the state is Playing. Without a duration, a last
// picture at 2.0 s and 25 fps ends at 2.04 s.
bool VideoPlayback::ReachedEnd() const {
  if (decoder_->duration() > 0) return clock_.Reached(decoder_->duration());
  // No duration in the file: the end is the last picture's time on screen.
  return decoder_->Eof() && (!frame_ || clock_.Reached(frame_->pts + 1.0 / decoder_->frameRate()));
}

void VideoPlayback::Advance(double seconds) {
  if (state_ == State::Playing) {
    clock_.Advance(seconds);
    const double time = clock_.Time();
    if (voice_) mixer_->SetStreamTime(voice_, time);
    // A wait that gives up is no error: FrameAt then takes the latest picture there is.
    if (options_.exactFrames) decoder_->WaitForFrameAt(time, options_.exactTimeout);
    frame_ = decoder_->FrameAt(time);
    if (decoder_->Failed()) {
      Fail(decoder_->Error());
    } else if (ReachedEnd()) {
      StopSound();
      state_ = State::Ended;
      if (onEnded) onEnded();
      // Nothing after onEnded touches the state, so the callback may call Play or Stop.
      return;
    }
  }
  if (errorPending_) {
    // Cleared before the call, so an error raised by a Play inside onError is kept for the next
    // Advance.
    errorPending_ = false;
    if (onError) onError(error_);
  }
}

}  // namespace engine::media
