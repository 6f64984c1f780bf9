#pragma once
#include <chrono>
#include <optional>
#include <vector>

#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/render/GameWindow.h"
#include "engine/ui/InputRecorder.h"
#include "engine/ui/InputScript.h"

namespace engine {
class RenderSystem;
}

// The game's main loop: window events or a replayed script in, frames out, paced to real time
// in a window and as fast as it goes headless. It ends on quit, on --frames / --seconds, or,
// headless, once nothing is left to wait for (screenshots written, autoplay done).
class GameLoop {
 public:
  GameLoop(const Options& options, engine::Engine& engine,
           std::optional<engine::InputScript> script, engine::InputRecorder& recorder);

  void Run();

 private:
  using Clock = std::chrono::steady_clock;

  bool Finished() const;
  void PollWindow(engine::GameWindow& window);
  void QueueScriptedInput(double dt);
  void Pace();

  const Options& o_;
  engine::Engine& engine_;
  engine::RenderSystem* render_;
  std::optional<engine::InputScript> script_;
  engine::InputRecorder& recorder_;
  // Scripted and recorded runs keep the fixed frame time even in a window (paced by the
  // clock), so what a person did replays to the same frames.
  const bool fixedStep_;
  const double fixedTime_;
  Clock::time_point last_;
  long frame_ = 0;
  std::vector<engine::WindowEvent> events_;
};
