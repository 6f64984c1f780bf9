#include "engine/render/RenderSystem.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Trace.h"

namespace engine {

RenderSystem::RenderSystem(std::string language) : fonts_(std::move(language)) {}

RenderSystem::~RenderSystem() {
  // Textures go before the renderer that made them.
  renderer_.reset();
  offscreenRenderer_.reset();
  offscreen_.reset();
  window_.reset();
}

void RenderSystem::AttachWindow(std::unique_ptr<GameWindow> window) {
  renderer_.reset();
  shown_.Reset(0, 0);
  window_ = std::move(window);
  SyncScreenSize();
}

void RenderSystem::SyncScreenSize() {
  if (!window_ || !Engine::HasCurrent()) return;
  int w = 0, h = 0;
  window_->OutputSize(w, h);
  if (w > 0 && h > 0) {
    auto& d = Engine::Current().device();
    d.screenWidth = w;
    d.screenHeight = h;
  }
}

Renderer* RenderSystem::renderer() {
  if (window_) {
    if (!renderer_) {
      renderer_ = std::make_unique<Renderer>(window_->renderer(), fonts_, window_->software());
      // A frame held back for a raster is drawn as soon as it is made, not at the next tick.
      renderer_->SetOnRasterReady([] {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
      });
      if (Engine::HasCurrent())
        renderer_->SetRasterCache(std::make_unique<RasterCache>(
            std::filesystem::path(Engine::Current().config().dataDir) / "cache" / "rasters"));
    }
    return renderer_.get();
  }
  // Off-screen: the surface takes the screen size and is remade when it changes.
  int w = 1280, h = 720;
  if (Engine::HasCurrent()) {
    w = std::max(1, Engine::Current().config().device.screenWidth);
    h = std::max(1, Engine::Current().config().device.screenHeight);
  }
  if (!offscreen_ || offscreen_->w != w || offscreen_->h != h) {
    renderer_.reset();
    offscreenRenderer_.reset();
    offscreen_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    if (!offscreen_) {
      Log::Error(std::string("[Error] Cannot make an off-screen surface: ") + SDL_GetError());
      return nullptr;
    }
    offscreenRenderer_.reset(SDL_CreateSoftwareRenderer(offscreen_.get()));
    if (!offscreenRenderer_) {
      Log::Error(std::string("[Error] Cannot draw off-screen: ") + SDL_GetError());
      return nullptr;
    }
    renderer_ = std::make_unique<Renderer>(offscreenRenderer_.get(), fonts_, true);
  }
  return renderer_.get();
}

namespace {

// Rasterising a windowed frame may take this long before the rest goes to the worker; a frame
// left incomplete is held back this long at most (then made whole at once).
constexpr double kRasterBudgetMs = 4.0;
// What is loaded but hidden is drawn ahead this many frames after the loaded scenes change: its
// texts within a small budget a frame, its vector pictures on the worker (which keeps the
// large ones in the disk cache, so they come back fast once the renderer has let them go).
constexpr int kHiddenAfterChange = 3;
constexpr double kHiddenTextBudgetMs = 2.0;
constexpr std::chrono::milliseconds kMaxHold{250};

}  // namespace

void RenderSystem::DrawFrame() {
  if (window_) return DrawWindow(true, true);
  Renderer* r = renderer();
  if (!r) return;
  r->BeginFrame();
  r->SetClip(nullptr);
  for (auto& p : passes_) Engine::Current().Guard([&] { p->Render(*r); });
  r->SetClip(nullptr);
  ++framesDrawn_;
}

void RenderSystem::Draw() {
  Engine& e = Engine::Current();
  if (window_) SyncScreenSize();
  std::vector<ScreenshotSchedule::Shot*> due;
  if (!screenshots_.empty()) {
    ScreenshotSchedule::FrameView frame;
    for (Scene* s : e.LoadedScenes())
      if (s != e.persistentScene()) frame.scenes.emplace_back(s->name(), s->handle());
    frame.time = e.time().time;
    frame.realTime = e.time().unscaledTime;
    frame.quitting = e.quitRequested();
    frame.windowed = !e.config().headless;
    due = screenshots_.Due(frame);
  }
  presentedLast_ = false;
  if (window_) {
    // A screenshot is always a whole frame.
    if (window_->hidden() && due.empty()) return;
    DrawWindow(!due.empty() || drawRequested_, !due.empty());
    drawRequested_ = false;
  } else {
    const bool draw = drawRequested_ || !due.empty();
    drawRequested_ = false;
    if (!draw) return;
    DrawFrame();
  }
  for (auto* shot : due) {
    shot->taken = true;
    if (SavePng(shot->file)) {
      Log::Info("[Debug] Screenshot " + shot->scene + " at " + std::to_string(shot->seconds) +
                " s written to " + shot->file);
      Trace::Emit("screenshot", {{"scene", shot->scene}, {"file", shot->file}});
    }
  }
  PresentPending();
  if (window_) Prepare();
}

void RenderSystem::DrawWindow(bool whole, bool complete) {
  Renderer* r = renderer();
  if (!r) return;
  // Nothing is held back before the first frame is shown.
  const bool budgeted =
      !complete && framesPresented_ > 0 &&
      (heldFrames_ == 0 || std::chrono::steady_clock::now() - heldSince_ < kMaxHold);
  if (budgeted && heldFrames_ > 0) {
    // Held back: nothing is drawn again until the rasters it waits on are made.
    r->TakeFinishedRasters();
    if (r->awaitingRasters()) {
      ++heldFrames_;
      return;
    }
  }
  r->SetRasterBudget(budgeted ? kRasterBudgetMs : 0);
  r->BeginFrame();
  r->Record(&next_);
  r->SetClip(nullptr);
  for (auto& p : passes_) Engine::Current().Guard([&] { p->Render(*r); });
  r->SetClip(nullptr);
  r->Record(nullptr);
  r->SetRasterBudget(0);
  if (budgeted && r->rastersDeferred() > 0) {
    if (heldFrames_++ == 0) heldSince_ = std::chrono::steady_clock::now();
    return;
  }
  if (heldFrames_ > 0) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - heldSince_)
            .count();
    char line[96];
    std::snprintf(line, sizeof line, "[Debug] A frame waited %.0f ms (%d frames) for its pictures",
                  ms, heldFrames_);
    Log::Info(line);
  }
  heldFrames_ = 0;
  if (window_->TakeFullRedraw()) whole = true;
  const SDL_Rect all{0, 0, next_.width(), next_.height()};
  std::vector<SDL_Rect> damage = whole ? std::vector<SDL_Rect>{all} : next_.Damage(shown_);
  if (damage.empty()) return;
  const bool part =
      window_->retainsFrame() && !(damage.size() == 1 && SDL_RectEquals(&damage[0], &all));
  if (part) {
    for (auto& rect : damage) next_.Replay(r->sdl(), &rect);
  } else {
    next_.Replay(r->sdl(), nullptr);
  }
  std::swap(shown_, next_);
  ++framesDrawn_;
  ++framesPresented_;
  presentedLast_ = true;
  // The last drawn frame is what a screenshot reads, so the present comes after it.
  pendingPresent_ = part ? std::move(damage) : std::vector<SDL_Rect>{};
  presentPending_ = true;
}

void RenderSystem::PrepareHidden() {
  // Once, soon after the loaded scenes change (again while texts were left for want of time).
  Engine& e = Engine::Current();
  std::vector<int> loaded;
  for (Scene* s : e.LoadedScenes()) loaded.push_back(s->handle());
  if (loaded != hiddenScenes_) {
    hiddenScenes_ = std::move(loaded);
    hiddenDueIn_ = kHiddenAfterChange;
  }
  if (hiddenDueIn_ <= 0 || --hiddenDueIn_ > 0) return;
  Renderer* r = renderer();
  if (!r) return;
  r->SetDiskOnlyForLarge(true);
  r->SetRasterBudget(kHiddenTextBudgetMs);
  const int deferred = r->rastersDeferred();
  r->DrawAhead(ahead_, [&] {
    for (auto& p : passes_) e.Guard([&] { p->RenderHidden(*r); });
  });
  r->SetRasterBudget(0);
  r->SetDiskOnlyForLarge(false);
  if (r->rastersDeferred() > deferred) hiddenDueIn_ = 2;
}

void RenderSystem::Prepare() {
  PrepareHidden();
  Scene* scene = Engine::Current().preparingScene();
  if (!scene || scene->rootCount() == 0) return;
  Renderer* r = renderer();
  if (!r) return;
  r->DrawOnly(scene);
  r->DrawAhead(ahead_, [&] {
    for (auto& p : passes_) Engine::Current().Guard([&] { p->Render(*r); });
  });
  r->DrawOnly(nullptr);
}

double RenderSystem::SecondsUntilDue() const {
  if (heldFrames_ > 0) return 0;
  return EngineSystem::SecondsUntilDue();
}

void RenderSystem::PresentPending() {
  if (!window_ || !presentPending_) return;
  window_->Present(pendingPresent_.empty() ? nullptr : &pendingPresent_);
  presentPending_ = false;
}

SurfacePtr RenderSystem::Capture() {
  DrawFrame();
  SurfacePtr pixels = renderer_ ? renderer_->ReadPixels() : nullptr;
  PresentPending();
  return pixels;
}

bool RenderSystem::SavePng(const std::string& file) {
  if (!renderer_) return false;
  SurfacePtr pixels = renderer_->ReadPixels();
  if (!pixels || IMG_SavePNG(pixels.get(), file.c_str()) != 0) {
    Log::Error("[Error] Cannot write screenshot " + file + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
