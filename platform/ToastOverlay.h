#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "platform/IToastPlugin.h"
#include "platform/UiThreadQueue.h"

namespace platform {

// The desktop toast: made on the simulated UI thread, shown one at a time in the order they
// came, each for the platform's short or long duration of real time (a paused game still
// shows it).
class ToastOverlay : public IToastPlugin,
                     public engine::EngineSystem,
                     public std::enable_shared_from_this<ToastOverlay> {
 public:
  static constexpr double kShortSeconds = 2.0;
  static constexpr double kLongSeconds = 3.5;

  struct Toast {
    std::string text;
    bool isLong = false;
    double remaining = 0;
  };

  ToastOverlay(engine::Engine& engine, UiThreadQueue& uiThread);

  void Show(const std::string& text, bool isLong) override;
  void Cancel() override;

  // What the screen shows now, if anything.
  const std::optional<Toast>& current() const { return current_; }
  size_t waiting() const { return waiting_.size(); }

  // Ages the toast on the frame's unscaled time.
  void BeginFrame() override;
  // Drawing waits for the presentation layer's screen-overlay hook; until then the state
  // above and the trace's "toast" events are what there is to see.

 private:
  void ShowNow(Toast t);
  void Next();

  engine::Engine& engine_;
  UiThreadQueue& uiThread_;
  std::optional<Toast> current_;
  std::deque<Toast> waiting_;
};

}  // namespace platform
