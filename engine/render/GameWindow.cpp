/*
 * Opens the game's window, chooses how it is drawn, shows finished frames and turns SDL events
 * into WindowEvent values. Open settles the renderer in steps: the caller's choice, then the
 * PD_RENDERER variable, then a look at the machine, with the software renderer as the fallback.
 * Which one was created decides how Present sends pixels. Poll reports pointer positions in output
 * pixels for both mouse and touch, and it marks the window for a full redraw when its content may
 * be out of date.
 */
#include "engine/render/GameWindow.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

// Matches exact lower-case words; for other text `out` is left as it was.
bool ParseRendererChoice(const std::string& text, RendererChoice& out) {
  if (text == "auto")
    out = RendererChoice::Auto;
  else if (text == "software")
    out = RendererChoice::Software;
  else if (text == "accelerated")
    out = RendererChoice::Accelerated;
  else
    return false;
  return true;
}

namespace {

// Why the window should draw in software without trying OpenGL; empty when it should try.
std::string SoftwareBeforeTrying() {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // An empty value or "0" counts as not set.
  if (forced && *forced && std::string(forced) != "0")
    return "LIBGL_ALWAYS_SOFTWARE is set, so OpenGL would be a software rasteriser";
#ifdef __linux__
  // Without a DRM device there is no GPU; OpenGL would be Mesa's software rasteriser, and
  // loading it costs start time and memory for nothing.
  std::error_code ec;
  // With an error code the check does not throw, and a failed check counts as no device.
  if (!std::filesystem::exists("/dev/dri", ec))
    return "no GPU device (/dev/dri), so OpenGL would be a software rasteriser";
#endif
  return {};
}

// The OpenGL renderer's name when `r` draws through OpenGL (its context is current then).
std::string GlRendererName(SDL_Renderer* r) {
  SDL_RendererInfo info;
  // Tests only the start of the name, so both "opengl" and "opengles2" pass.
  if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
    return {};
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up at run time through SDL, so there is no direct link to an OpenGL library.
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareRasteriser(const std::string& glName) {
  // Searches within the name, because a driver may add details after the word, as in "llvmpipe
  // (LLVM ...)".
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "swrast"})
    if (glName.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height,
                                             bool vsync, RendererChoice choice) {
  // Owned from the start, so each early return below runs the destructor, which undoes only what
  // was set up.
  std::unique_ptr<GameWindow> w(new GameWindow());
  // Hints are set before video starts and the window exists, so the steps below run with them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches, not twice
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The window surface stays in plain memory: a software renderer draws into it directly.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("[Error] Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  w->videoInit_ = true;
  w->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!w->window_) {
    Log::Error(std::string("[Error] Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  std::string why;
  // The environment is read only when the caller left the choice open; an explicit choice wins
  // over it.
  if (choice == RendererChoice::Auto) {
    const char* env = std::getenv("PD_RENDERER");
    RendererChoice fromEnv = RendererChoice::Auto;
    if (env && *env && !ParseRendererChoice(env, fromEnv)) {
      Log::Warning(std::string("[Debug] PD_RENDERER takes auto, software or accelerated, not '") +
                   env + "'; choosing by the machine");
    } else if (fromEnv != RendererChoice::Auto) {
      choice = fromEnv;
      why = std::string("PD_RENDERER=") + env;
    }
  } else {
    why = choice == RendererChoice::Software ? "asked for software" : "asked for accelerated";
  }
  // Still open when the variable is unset, invalid or "auto".
  if (choice == RendererChoice::Auto) {
    why = SoftwareBeforeTrying();
    choice = why.empty() ? RendererChoice::Accelerated : RendererChoice::Software;
    if (choice == RendererChoice::Accelerated) why = "a GPU is there";
  }
  // True only when the machine check chose acceleration. An explicit request keeps even a software
  // OpenGL. The test relies on the exact text set just above, so the two must change together.
  const bool autoAccelerated = choice == RendererChoice::Accelerated && why == "a GPU is there";
  if (choice == RendererChoice::Accelerated) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, flags));
    if (!w->renderer_) {
      why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
    } else if (autoAccelerated) {
      const std::string gl = GlRendererName(w->renderer_.get());
      if (IsSoftwareRasteriser(gl)) {
        why = "OpenGL is " + gl + ", a software rasteriser";
        // The rejected renderer has to go first, since SDL allows one renderer per window.
        w->renderer_.reset();
      } else if (!gl.empty()) {
        why = "OpenGL is " + gl;
      }
    }
  }
  // Reached when software was chosen, when acceleration failed and when its OpenGL was rejected;
  // `why` already tells which.
  if (!w->renderer_)
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!w->renderer_) {
    Log::Error(std::string("[Error] Cannot draw into the window: ") + SDL_GetError());
    return nullptr;
  }
  // Flags are read back from the renderer, since it may differ from what was asked for.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) {
    w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("[Debug] Window renderer: ") + info.name + " (" + why + ")");
  }
  return w;
}

GameWindow::~GameWindow() {
  // The renderer draws into the window and both need the video system, so they are released in
  // this order.
  renderer_.reset();
  window_.reset();
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Output pixels per window unit: a window 800 wide with an output of 1600 gives 2. A width of zero
// gives 1.
float GameWindow::pixelScale() const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  OutputSize(ow, oh);
  return ww > 0 ? static_cast<float>(ow) / ww : 1.0f;
}

void GameWindow::OutputSize(int& w, int& h) const {
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0)
    SDL_GetWindowSize(window_.get(), &w, &h);
}

void GameWindow::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::Present(const std::vector<SDL_Rect>* rects) {
  // A missing or empty list goes to the full present below, as does every frame of an accelerated
  // renderer.
  if (software_ && rects && !rects->empty()) {
    // The software renderer draws into the window surface: send only what changed.
    SDL_RenderFlush(renderer_.get());
    SDL_UpdateWindowSurfaceRects(window_.get(), rects->data(), static_cast<int>(rects->size()));
    return;
  }
  SDL_RenderPresent(renderer_.get());
}

bool GameWindow::hidden() const {
  return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void GameWindow::WaitForEvent(int ms) {
  // Passing no event structure leaves the event in the queue, where Poll will find it.
  SDL_WaitEventTimeout(nullptr, std::max(0, ms));
}

void GameWindow::Poll(std::vector<WindowEvent>& out) {
  const float k = pixelScale();
  int ow = 0, oh = 0;
  OutputSize(ow, oh);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        out.push_back({WindowEvent::Type::Quit});
        break;
      case SDL_WINDOWEVENT:
        // Here the window's pixels may be lost or of another size, so redrawing only the changes
        // would not be enough.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          fullRedraw_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          out.push_back({WindowEvent::Type::Resized});
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          out.push_back({WindowEvent::Type::FocusGained});
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          out.push_back({WindowEvent::Type::FocusLost});
        break;
      case SDL_KEYDOWN:
        // A held key counts once, so holding Escape gives one Back and holding F11 does not flip
        // the screen mode repeatedly.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11)
          ToggleFullscreen();
        else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
          out.push_back({WindowEvent::Type::Back});
        else if (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_TAB ||
                 e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
          WindowEvent k{WindowEvent::Type::Key};
          k.key = e.key.keysym.sym == SDLK_BACKSPACE ? KeyCode::Backspace
                  : e.key.keysym.sym == SDLK_TAB     ? KeyCode::Tab
                                                     : KeyCode::Return;
          out.push_back(std::move(k));
        }
        break;
      case SDL_TEXTINPUT: {
        WindowEvent t{WindowEvent::Type::Text};
        t.text = e.text.text;
        out.push_back(std::move(t));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Mouse events made from touches are skipped, because the finger cases below report those
        // touches themselves.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        out.push_back({e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown
                                                     : WindowEvent::Type::PointerUp,
                       {e.button.x * k, e.button.y * k}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        out.push_back({WindowEvent::Type::PointerMove, {e.motion.x * k, e.motion.y * k}});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        // Fingers get small ids in the order they touched, freed when they lift.
        auto it = std::find(fingers_.begin(), fingers_.end(), e.tfinger.fingerId);
        int id;
        if (it == fingers_.end()) {
          // A move or lift of a finger with no recorded touch has no id to report.
          if (e.type != SDL_FINGERDOWN) break;
          // The lowest free place is used first: with ids 0 and 1 down, lifting 0 lets the next
          // finger take 0 while the other keeps 1.
          auto hole = std::find(fingers_.begin(), fingers_.end(), SDL_FingerID(-1));
          if (hole == fingers_.end()) {
            fingers_.push_back(e.tfinger.fingerId);
            id = static_cast<int>(fingers_.size()) - 1;
          } else {
            *hole = e.tfinger.fingerId;
            id = static_cast<int>(hole - fingers_.begin());
          }
        } else {
          id = static_cast<int>(it - fingers_.begin());
        }
        // SDL gives finger positions as fractions of the window, so they scale by the output size
        // and not by k: 0.5 of 1600 is 800.
        const Vec2 p{e.tfinger.x * ow, e.tfinger.y * oh};
        auto type = e.type == SDL_FINGERDOWN ? WindowEvent::Type::PointerDown
                    : e.type == SDL_FINGERUP ? WindowEvent::Type::PointerUp
                                             : WindowEvent::Type::PointerMove;
        out.push_back({type, p, id});
        // Marked free rather than erased, since erasing would shift the ids of fingers still down.
        // This follows the push, so the lift itself carries the finger's id.
        if (e.type == SDL_FINGERUP) fingers_[id] = SDL_FingerID(-1);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine
