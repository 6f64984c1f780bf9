#pragma once
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/render/SdlHandles.h"

namespace engine {

// What the window reports, in output pixels (a high-DPI window has more pixels than points).
struct WindowEvent {
  enum class Type {
    PointerDown,
    PointerUp,
    PointerMove,
    Back,
    Quit,
    Resized,
    FocusGained,
    FocusLost,
    Text,  // typed text, in `text`
    Key    // an editing key (backspace, tab, return), in `key`
  };
  Type type;
  Vec2 position{};
  int pointerId = -1;  // -1 the mouse; fingers from 0
  std::string text = {};
  KeyCode key = KeyCode::None;
};

// A resizable, high-DPI aware window with an accelerated renderer (falling back to SDL's
// software one where there is no GPU). F11 toggles full screen by itself.
class GameWindow {
 public:
  ~GameWindow();
  // Null, with a log line, when there is no display to open a window on.
  static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height,
                                          bool vsync);

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  bool software() const { return software_; }
  bool vsync() const { return vsync_; }
  // Output pixels per window point.
  float pixelScale() const;
  void OutputSize(int& w, int& h) const;
  void ToggleFullscreen();
  void Present();
  // Drains SDL's queue into `out`.
  void Poll(std::vector<WindowEvent>& out);

 private:
  GameWindow() = default;
  WindowPtr window_;
  SdlRendererPtr renderer_;
  bool software_ = false;
  bool vsync_ = false;
  bool videoInit_ = false;
  std::vector<SDL_FingerID> fingers_;
};

}  // namespace engine
