/*
 * Plays a clip through a VideoPlayback created for each run and draws its current frame as a
 * texture. The playback's callbacks only set flags; Advance moves the playback on, then reads the
 * flags, reports errors, loops and notifies listeners. Settings such as volume are stored here, so
 * they outlive a playback and are given to the next one. Drawing is separate from advancing:
 * Render reads the current frame and uploads it only when needed.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <array>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/media/VideoPlayback.h"
#include "engine/video/VideoSystem.h"

namespace engine {

PD_COMPONENT(VideoPlayer);

VideoPlayer::VideoPlayer() = default;

// A copy takes the settings, not the playback or the listeners.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      clip(other.clip),
      playOnAwake(other.playOnAwake),
      isLooping(other.isLooping),
      renderMode(other.renderMode),
      alpha(other.alpha),
      volume_(other.volume_),
      mute_(other.mute_) {}

VideoPlayer::~VideoPlayer() = default;

// Only records the message, and a later one replaces it; Advance reports it.
void VideoPlayer::RaiseError(const std::string& message) {
  pendingError_ = message;
  errorDue_ = true;
}

// Resumes when paused; in any other state it starts again from the beginning, even while playing.
void VideoPlayer::Play() {
  if (isPaused()) {
    playback_->Resume();
    return;
  }
  // Also clears flags left by the previous run, so this must come before RaiseError can set a new
  // one.
  Stop();
  auto c = clip.Get();
  if (!c) {
    RaiseError(clip.path.empty() ? "no clip to play" : "video clip '" + clip.path + "' not found");
    return;
  }
  auto* audio = Engine::Current().GetSystem<AudioSystem>();
  playback_ = std::make_unique<media::VideoPlayback>(audio ? &audio->mixer() : nullptr);
  // Deleting or restarting the playback inside its own callback would destroy the object that is
  // calling, so the callbacks leave that to Advance. They are set before Play so that a failure
  // there is caught.
  playback_->onEnded = [this] { ended_ = true; };
  playback_->onError = [this](const std::string& reason) { RaiseError(reason); };
  media::VideoPlayback::Options o;
  o.volume = volume_;
  o.muted = mute_;
  // Headless runs must show the same picture at the same time in every run.
  o.exactFrames = Engine::Current().config().headless;
  Trace::Emit("video", {{"clip", c->name()}, {"object", gameObject()->Path()}});
  playback_->Play(c->file(), o);  // a failure comes back through onError at the next frame
}

void VideoPlayer::Pause() {
  if (playback_) playback_->Pause();
}

// Drops any end or error not yet reported, so its listeners are not called for a run that was
// stopped.
void VideoPlayer::Stop() {
  playback_.reset();
  ended_ = false;
  errorDue_ = false;
}

bool VideoPlayer::isPlaying() const {
  return playback_ && playback_->state() == media::VideoPlayback::State::Playing;
}

bool VideoPlayer::isPaused() const {
  return playback_ && playback_->state() == media::VideoPlayback::State::Paused;
}

double VideoPlayer::time() const {
  return playback_ ? playback_->Time() : 0;
}

double VideoPlayer::length() const {
  return playback_ ? playback_->Duration() : 0;
}

void VideoPlayer::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  if (playback_) playback_->SetVolume(volume_);
}

void VideoPlayer::SetMute(bool m) {
  mute_ = m;
  if (playback_) playback_->SetMute(mute_);
}

const media::VideoFrame* VideoPlayer::frame() const {
  return playback_ ? playback_->Frame() : nullptr;
}

void VideoPlayer::Advance(double seconds) {
  if (playback_) playback_->Advance(seconds);
  if (errorDue_) {
    errorDue_ = false;
    // Copied because a listener may call Play, and a failure there would overwrite
    // `pendingError_`.
    const std::string message = pendingError_;
    Log::Error("[Error] Video on '" + gameObject()->Path() + "': " + message);
    // Released before the listeners run, so a playback they start is not the one thrown away.
    playback_.reset();
    Engine::Current().Guard([&] { errorReceived.Invoke(*this, message); });
  }
  if (ended_) {
    ended_ = false;
    // The new run starts before the listeners are called, so one that calls Stop ends the loop.
    if (isLooping) Play();
    Engine::Current().Guard([&] { loopPointReached.Invoke(*this); });
  }
}

void VideoPlayer::Render(Renderer& r) const {
  const media::VideoFrame* f = frame();
  if (!f || f->width <= 0 || f->height <= 0 || alpha <= 0 || !r.sdl()) return;
  // A texture belongs to the renderer that made it and has a fixed size, so a change of either
  // needs a new one.
  const bool fresh = textureOwner_ != r.sdl() || texture_.width != f->width ||
                     texture_.height != f->height || !texture_.texture;
  if (fresh) {
    texture_.texture.reset(SDL_CreateTexture(r.sdl(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, f->width, f->height));
    if (!texture_.texture) {
      Log::Error(std::string("[Error] Video texture: ") + SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(texture_.texture.get(), SDL_BLENDMODE_BLEND);
    texture_.width = f->width;
    texture_.height = f->height;
    texture_.mod = {255, 255, 255, 255};
    textureOwner_ = r.sdl();
    // The new texture has no picture yet, so the frame must be uploaded even if its index was
    // already shown.
    shownAny_ = false;
  }
  // Skips the upload while the same frame stays up, as when drawing is faster than the video.
  if (!shownAny_ || shownIndex_ != f->index) {
    SDL_UpdateTexture(texture_.texture.get(), nullptr, f->rgba.data(), f->pitch());
    r.Changed(texture_);
    shownIndex_ = f->index;
    shownAny_ = true;
  }
  // A decoded picture is opaque: blend it only while it fades, which the software renderer
  // otherwise pays for on every pixel of the screen.
  const SDL_BlendMode blend = alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_SetTextureBlendMode(texture_.texture.get(), blend);
  // Fit inside the output, centred; the bars stay as they are below.
  const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  // The smaller ratio fits both sides: 640 by 480 in 1920 by 1080 gives min(3, 2.25), a picture of
  // 1440 by 1080 with bars of 240 left and right.
  const float k = std::min(w / f->width, h / f->height);
  // The picture is centred on its local origin with y up, so y is flipped for the screen and the
  // origin put at the output's centre.
  const Affine2D toScreen{k, 0, 0, -k, w * 0.5f, h * 0.5f};
  const Rect local{-f->width * 0.5f, -f->height * 0.5f, static_cast<float>(f->width),
                   static_cast<float>(f->height)};
  r.DrawTexturePart(texture_, nullptr, toScreen, local, {1, 1, 1, std::clamp(alpha, 0.f, 1.f)});
}

// This and DrawBackdrop each check the mode, so a player draws in at most one of them.
void VideoPlayer::DrawOverlay(Renderer& r) {
  if (renderMode == VideoRenderMode::CameraNearPlane) Render(r);
}

void VideoPlayer::DrawBackdrop(Renderer& r) {
  if (renderMode == VideoRenderMode::CameraFarPlane) Render(r);
}

void VideoPlayer::OnEnable() {
  if (auto* s = Engine::Current().GetSystem<VideoSystem>()) s->Add(this);
  if (playOnAwake) Play();
}

// The position is lost here: enabling again starts from the beginning, and only with
// `playOnAwake`.
void VideoPlayer::OnDisable() {
  Stop();
  if (auto* s = Engine::Current().GetSystem<VideoSystem>()) s->Remove(this);
}

// Harmless after OnDisable, since stopping twice has no further effect.
void VideoPlayer::OnDestroy() {
  Stop();
}

}  // namespace engine
