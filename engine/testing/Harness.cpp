/*
 * Wraps one headless engine so that a test can step it frame by frame. Pointer and key helpers
 * queue input and then run a frame to deliver it, while Click calls the handlers directly. The
 * waiting helpers alternate between testing a condition and running a frame, and give up on a time
 * limit or a quit request.
 */
#include "engine/testing/Harness.h"
#include "engine/DefaultSystems.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PointerEvents.h"
#include "engine/Trace.h"

namespace engine::testing {

EngineConfig Harness::DefaultConfig() {
  EngineConfig c;
  c.headless = true;
  // Setting the variable to anything, even an empty value, turns the quiet log off.
  c.quietLog = std::getenv("PD_TEST_VERBOSE") == nullptr;
  c.seed = 12345;
  c.device = DeviceInfo{};
  return c;
}

// Only a folder made here is remembered in ownedDataDir_; one supplied by the caller is used as it
// is and left in place afterwards.
Harness::Harness(EngineConfig config) {
  if (config.dataDir.empty()) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("pd-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    ownedDataDir_ = dir.string();
    config.dataDir = ownedDataDir_;
  }
  // Done before the engine is built, so that entries logged during its construction are kept.
  Log::ClearEntries();
  engine_ = std::make_unique<Engine>(std::move(config));
  AddDefaultSystems(*engine_);
}

Harness::~Harness() {
  // The engine goes first, as its data folder is deleted next. The error_code overload keeps a
  // failed deletion from throwing out of the destructor.
  engine_.reset();
  if (!ownedDataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(ownedDataDir_, ec);
  }
}

void Harness::LoadScene(const std::string& name) {
  engine_->LoadScene(name, LoadSceneMode::Single);
  engine_->Frame();
}

void Harness::RunFrames(int n) {
  engine_->RunFrames(n);
}

void Harness::RunSeconds(double seconds) {
  engine_->RunSeconds(seconds);
}

// Counts simulated time, and runs no frame if the condition already holds. With a frame time of
// 0.02 and a limit of 0.05 it runs three frames, testing the condition once more after the last.
bool Harness::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  double t = 0;
  while (!condition()) {
    if (t >= maxSeconds || engine_->quitRequested()) return false;
    engine_->Frame();
    t += engine_->config().fixedFrameTime;
  }
  return true;
}

bool Harness::RunUntilReal(const std::function<bool()>& condition, double maxWallSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxWallSeconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end || engine_->quitRequested()) return false;
    engine_->Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

GameObject* Harness::Find(const std::string& nameOrPath) const {
  return engine_->FindObject(nameOrPath);
}

bool Harness::Click(const std::string& nameOrPath) {
  return Click(Find(nameOrPath));
}

// Skips the input queue and hit testing, so a covered, inactive or disabled target still gets the
// click. No frame is run.
bool Harness::Click(GameObject* obj) {
  if (!obj) return false;
  Trace::Emit("click", {{"object", obj->Path()}});
  PointerEventData e;
  e.pointerPress = obj;
  bool any = false;
  // Iterates over a copy that shares ownership, so a handler may add or remove components, or
  // destroy the object, without upsetting the loop.
  for (auto& c : std::vector<std::shared_ptr<Component>>(obj->components())) {
    if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get())) {
      any = true;
      engine_->Guard([&] { h->OnPointerClick(e); });
    }
  }
  return any;
}

void Harness::PointerDown(Vec2 p, int pointer) {
  if (pointer >= 0)
    Input::QueueTouch(pointer, PointerEventRecord::Type::Down, p);
  else
    Input::QueuePointer(p, 0, true);
  engine_->Frame();
}

void Harness::PointerMove(Vec2 p, int pointer) {
  if (pointer >= 0)
    Input::QueueTouch(pointer, PointerEventRecord::Type::Move, p);
  else
    Input::QueuePointerMove(p);
  engine_->Frame();
}

void Harness::PointerUp(Vec2 p, int pointer) {
  if (pointer >= 0)
    Input::QueueTouch(pointer, PointerEventRecord::Type::Up, p);
  else
    Input::QueuePointer(p, 0, false);
  engine_->Frame();
}

void Harness::Tap(Vec2 p, int pointer) {
  PointerDown(p, pointer);
  PointerUp(p, pointer);
}

// Takes steps + 2 frames. From x 0 to 80 in 8 steps, the moves land on 10, 20 and so on up to 80;
// with 0 steps there is only the press and the release.
void Harness::Drag(Vec2 from, Vec2 to, int steps, int pointer) {
  PointerDown(from, pointer);
  for (int i = 1; i <= steps; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(std::max(1, steps));
    PointerMove({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}, pointer);
  }
  PointerUp(to, pointer);
}

void Harness::PressBack() {
  Input::QueueKey(KeyCode::Escape, true);
  engine_->Frame();
  // Only queued: the release is delivered by the next frame the test runs.
  Input::QueueKey(KeyCode::Escape, false);
}

}  // namespace engine::testing
