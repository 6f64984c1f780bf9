#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Reflect.h"
#include "engine/Resources.h"
#include "engine/media/VideoFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/WorldBackdrop.h"
#include "engine/video/VideoClip.h"

namespace engine {

namespace media {
class VideoPlayback;
}

// Where the picture goes: over the scene, behind it, or nowhere while the sound plays on.
enum class VideoRenderMode { CameraNearPlane, CameraFarPlane, AudioOnly };

template <>
struct EnumMembers<VideoRenderMode> {
  static constexpr std::array<std::pair<VideoRenderMode, std::string_view>, 3> members{{
      {VideoRenderMode::CameraNearPlane, "CameraNearPlane"},
      {VideoRenderMode::CameraFarPlane, "CameraFarPlane"},
      {VideoRenderMode::AudioOnly, "AudioOnly"},
  }};
};

// Plays a video clip with its sound. Playback time moves with real frame time (headless runs
// use the fixed frame time, so the end comes at the same frame every run). The end of the clip
// raises loopPointReached (and starts it again when looping); a clip that cannot be played
// raises errorReceived at the next frame instead, never blocking the game.
class VideoPlayer : public Component, public ScreenOverlay, public WorldBackdrop {
 public:
  VideoPlayer();
  VideoPlayer(const VideoPlayer& other);
  ~VideoPlayer() override;

  Asset<VideoClip> clip;
  bool playOnAwake = true;
  bool isLooping = false;
  VideoRenderMode renderMode = VideoRenderMode::CameraNearPlane;
  // Over the rest of the frame when in front; 1 is opaque.
  float alpha = 1;

  template <class V>
  void Fields(V& v) {
    v("clip", clip);
    v("playOnAwake", playOnAwake);
    v("isLooping", isLooping);
    v("renderMode", renderMode);
    v("alpha", alpha);
    v("volume", volume_);
    v("mute", mute_);
  }

  Event<VideoPlayer&> loopPointReached;
  Event<VideoPlayer&, const std::string&> errorReceived;

  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds since the clip began (within the lap when looping).
  double time() const;
  // The clip's duration in seconds once it is open; 0 before.
  double length() const;

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool mute() const { return mute_; }
  void SetMute(bool m);

  // The picture for the current time; null before the first one or when stopped.
  const media::VideoFrame* frame() const;

  // Moves playback on and raises the events. Called once a frame by the video system.
  void Advance(double seconds);

  // Draws the current picture over the whole output, keeping its aspect.
  void Render(Renderer& r) const;
  // In front of the scene: drawn with the overlays, behind every other one (fades, dialogs).
  void DrawOverlay(Renderer& r) override;
  int OverlayDepth() const override { return kOverlayDepth; }
  // Behind the scene: drawn right after the camera clears.
  void DrawBackdrop(Renderer& r) override;
  static constexpr int kOverlayDepth = 100000;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RaiseError(const std::string& message);

  std::unique_ptr<media::VideoPlayback> playback_;
  std::string pendingError_;
  bool errorDue_ = false;
  bool ended_ = false;
  bool restartDue_ = false;
  float volume_ = 1;
  bool mute_ = false;
  // The picture on the GPU, updated when the decoder hands over a new one.
  mutable Renderer::Texture texture_;
  mutable SDL_Renderer* textureOwner_ = nullptr;
  mutable uint64_t shownIndex_ = 0;
  mutable bool shownAny_ = false;
};

}  // namespace engine
