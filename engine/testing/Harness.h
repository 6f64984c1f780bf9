#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace engine::testing {

// Drives the engine headless for tests: loads scenes, runs frames, finds objects, clicks and
// presses the back key. Each harness has a data folder of its own, removed afterwards.
class Harness {
 public:
  explicit Harness(EngineConfig config = DefaultConfig());
  ~Harness();
  Harness(const Harness&) = delete;

  static EngineConfig DefaultConfig();

  Engine& engine() { return *engine_; }
  const std::string& dataDir() const { return engine_->config().dataDir; }

  // Requests a single-mode load and runs the frame in which it takes effect.
  void LoadScene(const std::string& name);
  void RunFrames(int n);
  void RunSeconds(double seconds);
  // Runs frames until the condition holds; false if it did not within `maxSeconds`.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 30);
  // The same bounded by the wall clock, pausing a little between frames: for waits on another
  // process or thread (a server, a decoder) that headless frames would otherwise outrun.
  bool RunUntilReal(const std::function<bool()>& condition, double maxWallSeconds = 10);

  GameObject* Find(const std::string& nameOrPath) const;
  // Delivers a click to every click handler on the named object. False if there is none.
  bool Click(const std::string& nameOrPath);
  bool Click(GameObject* obj);
  // Runs the frame in which the back key goes down; it comes up in the next.
  void PressBack();

  // Pointer input in window pixels (origin top-left); each call queues the event and runs
  // the frame that delivers it. `pointer` -1 is the mouse, 0 and up are fingers.
  void PointerDown(Vec2 p, int pointer = -1);
  void PointerMove(Vec2 p, int pointer = -1);
  void PointerUp(Vec2 p, int pointer = -1);
  // Down in one frame, up in the next.
  void Tap(Vec2 p, int pointer = -1);
  // Down at `from`, `steps` moves to `to` (a frame each), up at `to`.
  void Drag(Vec2 from, Vec2 to, int steps = 8, int pointer = -1);

 private:
  std::unique_ptr<Engine> engine_;
  std::string ownedDataDir_;
};

}  // namespace engine::testing
