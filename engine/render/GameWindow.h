#pragma once
#include <string>
#include <utility>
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

// Which renderer draws the window. Auto takes the accelerated one on a real GPU and SDL's
// software renderer on the window surface where the only OpenGL is a software rasteriser
// (there it is far cheaper); "PD_RENDERER" in the environment forces either when Auto.
enum class RendererChoice { Auto, Software, Accelerated };
// "auto", "software", "accelerated"; false for anything else.
bool ParseRendererChoice(const std::string& text, RendererChoice& out);

// A resizable, high-DPI aware window. F11 toggles full screen by itself.
class GameWindow {
 public:
  ~GameWindow();
  // Null, with a log line, when there is no display to open a window on. The log says which
  // renderer was chosen and why.
  static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height,
                                          bool vsync, RendererChoice choice = RendererChoice::Auto);

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  bool software() const { return software_; }
  bool vsync() const { return vsync_; }
  // Output pixels per window point.
  float pixelScale() const;
  void OutputSize(int& w, int& h) const;
  void ToggleFullscreen();
  // The whole frame, or only `rects` where the window keeps its pixels between presents.
  void Present(const std::vector<SDL_Rect>* rects = nullptr);
  // Software on the window surface: what was presented stays, so a frame may redraw a part.
  bool retainsFrame() const { return software_; }
  // Minimised or hidden: nothing drawn would be seen.
  bool hidden() const;
  // True once after the window's pixels were lost or resized: the next frame draws whole.
  bool TakeFullRedraw() { return std::exchange(fullRedraw_, false); }
  // Drains SDL's queue into `out`.
  void Poll(std::vector<WindowEvent>& out);
  // Sleeps until an event arrives or `ms` pass.
  void WaitForEvent(int ms);

 private:
  GameWindow() = default;
  WindowPtr window_;
  SdlRendererPtr renderer_;
  bool software_ = false;
  bool vsync_ = false;
  bool videoInit_ = false;
  bool fullRedraw_ = true;
  std::vector<SDL_FingerID> fingers_;
};

}  // namespace engine
