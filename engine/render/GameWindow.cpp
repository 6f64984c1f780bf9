#include "engine/render/GameWindow.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height,
                                             bool vsync) {
  std::unique_ptr<GameWindow> w(new GameWindow());
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches, not twice
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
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
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, flags));
  if (!w->renderer_) {
    Log::Warning(std::string("[Debug] No accelerated renderer (") + SDL_GetError() +
                 "); drawing in software");
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!w->renderer_) {
    Log::Error(std::string("[Error] Cannot draw into the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) {
    w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("[Debug] Window renderer: ") + info.name);
  }
  return w;
}

GameWindow::~GameWindow() {
  renderer_.reset();
  window_.reset();
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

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

void GameWindow::Present() {
  SDL_RenderPresent(renderer_.get());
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
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          out.push_back({WindowEvent::Type::Resized});
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          out.push_back({WindowEvent::Type::FocusGained});
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          out.push_back({WindowEvent::Type::FocusLost});
        break;
      case SDL_KEYDOWN:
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
          if (e.type != SDL_FINGERDOWN) break;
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
        const Vec2 p{e.tfinger.x * ow, e.tfinger.y * oh};
        auto type = e.type == SDL_FINGERDOWN ? WindowEvent::Type::PointerDown
                    : e.type == SDL_FINGERUP ? WindowEvent::Type::PointerUp
                                             : WindowEvent::Type::PointerMove;
        out.push_back({type, p, id});
        if (e.type == SDL_FINGERUP) fingers_[id] = SDL_FingerID(-1);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine
