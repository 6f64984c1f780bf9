#pragma once
#include <functional>

#include "engine/Engine.h"

namespace cloud {

// The SDK's threads hand work to the game through this queue; the engine drains it at the
// start of every frame, on the main thread. Post may be called from any thread; work posted
// before the queue is installed waits for the first frame after Install.
class CloudMainThread : public engine::EngineSystem {
 public:
  // Main thread: joins the running engine's frame (once) and notes the main thread.
  static void Install();
  static void Post(std::function<void()> fn);
  static bool IsMainThread();

  void BeginFrame() override { Drain(); }
  static void Drain();
};

}  // namespace cloud
