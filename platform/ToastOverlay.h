#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "platform/IToastPlugin.h"
#include "platform/ToastLayout.h"
#include "platform/UiThreadQueue.h"

namespace platform {

class ToastOverlayView;

// The desktop toast: made on the simulated UI thread, shown one at a time in the order they
// came, each for the platform's short or long duration of real time (a paused game still
// shows it). It is drawn over everything, the native dialogs included, fading in and out
// quickly, and takes no input.
class ToastOverlay : public IToastPlugin,
                     public engine::EngineSystem,
                     public std::enable_shared_from_this<ToastOverlay> {
 public:
  static constexpr double kShortSeconds = 2.0;
  static constexpr double kLongSeconds = 3.5;
  static constexpr double kFadeInSeconds = 0.15;
  static constexpr double kFadeOutSeconds = 0.2;

  struct Toast {
    std::string text;
    bool isLong = false;
    double remaining = 0;
  };

  ToastOverlay(engine::Engine& engine, UiThreadQueue& uiThread);
  ~ToastOverlay() override;

  void Show(const std::string& text, bool isLong) override;
  void Cancel() override;

  // What the screen shows now, if anything.
  const std::optional<Toast>& current() const { return current_; }
  size_t waiting() const { return waiting_.size(); }
  // How opaque the showing toast is in its fade in and out, 0..1 (0 when there is none).
  float opacity() const;
  // Where the showing toast is on the screen now (the engine's screen size), as it is drawn;
  // null when none shows.
  const ToastLayout* layout();
  // The same on an output of the given size.
  const ToastLayout* LayoutAt(int width, int height);

  // Ages the toast on the frame's unscaled time.
  void BeginFrame() override;

 private:
  void ShowNow(Toast t);
  void Next();

  engine::Engine& engine_;
  UiThreadQueue& uiThread_;
  std::optional<Toast> current_;
  std::deque<Toast> waiting_;
  std::optional<ToastLayout> layout_;  // of the showing toast, for the last size asked
  std::shared_ptr<ToastOverlayView> view_;
};

}  // namespace platform
