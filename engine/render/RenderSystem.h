#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenshotSchedule.h"

namespace engine {

// Draws each frame: into the window when there is one; otherwise into an off-screen surface
// with SDL's software renderer, and only for the frames that must be drawn (screenshots,
// explicit requests), so a headless run never waits on drawing. A window's frame is recorded
// first and only what differs from the frame on screen is drawn and presented: a still screen
// presents nothing.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(std::string language = "en");
  ~RenderSystem() override;

  void AddPass(std::shared_ptr<RenderPass> pass) { passes_.push_back(std::move(pass)); }
  template <class T>
  T* GetPass() const {
    for (auto& p : passes_)
      if (auto* t = dynamic_cast<T*>(p.get())) return t;
    return nullptr;
  }

  // Takes over drawing into a window; the screen size follows the window from then on.
  void AttachWindow(std::unique_ptr<GameWindow> window);
  GameWindow* window() const { return window_.get(); }

  FontLibrary& fonts() { return fonts_; }
  // The renderer frames are drawn with; made on first use.
  Renderer* renderer();

  ScreenshotSchedule& screenshots() { return screenshots_; }
  // Headless: draw the next frame as well.
  void RequestDraw() { drawRequested_ = true; }
  // Draws the current state now and returns the picture (tests, tools).
  SurfacePtr Capture();
  // Draws the current state now, without reading it back (benchmarks).
  void DrawNow() { DrawFrame(); }
  // Writes the last drawn frame as PNG.
  bool SavePng(const std::string& file);
  uint64_t framesDrawn() const { return framesDrawn_; }
  // Frames that reached the window, and whether the last frame was one of them.
  uint64_t framesPresented() const { return framesPresented_; }
  bool presentedLastFrame() const { return presentedLast_; }

  void Draw() override;
  // While a frame waits on rasters being made, the loop comes back next frame.
  double SecondsUntilDue() const override;

 private:
  void SyncScreenSize();
  void DrawFrame();
  // Records the frame; presents what changed (all of it when `whole`). Rasterising is
  // budgeted unless `complete`: a frame missing a picture still being made is not shown, the
  // one on screen stays, for a few frames at most.
  void DrawWindow(bool whole, bool complete);
  // Draws what a background load has built into a recording that is thrown away, so its
  // sprites are rasterised and uploaded a few milliseconds a frame before it is shown.
  void Prepare();
  // Draws hidden objects ahead (see RenderPass::RenderHidden) after a scene change.
  void PrepareHidden();
  void PresentPending();

  FontLibrary fonts_;
  std::vector<std::shared_ptr<RenderPass>> passes_;
  std::unique_ptr<GameWindow> window_;
  SurfacePtr offscreen_;
  SdlRendererPtr offscreenRenderer_;
  std::unique_ptr<Renderer> renderer_;
  ScreenshotSchedule screenshots_;
  bool drawRequested_ = false;
  uint64_t framesDrawn_ = 0;
  uint64_t framesPresented_ = 0;
  bool presentedLast_ = false;
  DrawList shown_, next_;                 // the frame on screen, the frame being made
  DrawList ahead_;                        // a scene being prepared
  std::vector<SDL_Rect> pendingPresent_;  // empty: the whole frame
  bool presentPending_ = false;
  std::vector<int> hiddenScenes_;  // the loaded scenes when hidden objects were last drawn
  int hiddenDueIn_ = 0;            // frames until they are drawn; 0: not due
  int heldFrames_ = 0;             // frames in a row not shown for want of a raster
  std::chrono::steady_clock::time_point heldSince_;
};

}  // namespace engine
