#include "platform/cloud/CloudMainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/PendingWork.h"

namespace cloud {

namespace {

struct Shared {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  // Once a headless loop settles between frames, only what was posted by the last settle runs:
  // a post racing the frame waits for the next one, so it lands in the same frame every run.
  bool settled = false;
  std::vector<std::function<void()>> ready;
  std::thread::id mainThread;
  const engine::Engine* engine = nullptr;
};

Shared& S() {
  // Never destroyed: detached workers may still reach it while the process exits.
  static Shared& s = *new Shared;
  return s;
}

}  // namespace

void CloudMainThread::Install() {
  auto& engine = engine::Engine::Current();
  if (!engine.GetSystem<CloudMainThread>()) engine.AddSystem(std::make_shared<CloudMainThread>());
  std::lock_guard lock(S().mutex);
  if (S().engine != &engine) {
    // What an earlier engine left behind belongs to a run that is over.
    if (S().engine) {
      S().pending.clear();
      S().ready.clear();
    }
    // In a loop that settles between frames, even the first frame takes only what the last
    // settle saw.
    S().settled = engine::PendingWork::Settles();
    S().engine = &engine;
  }
  S().mainThread = std::this_thread::get_id();
  engine::PendingWork::OnSettled("cloud main thread", [] {
    std::lock_guard lock(S().mutex);
    S().settled = true;
    for (auto& fn : S().pending) S().ready.push_back(std::move(fn));
    S().pending.clear();
  });
}

void CloudMainThread::Post(std::function<void()> fn) {
  std::lock_guard lock(S().mutex);
  S().pending.push_back(std::move(fn));
}

bool CloudMainThread::IsMainThread() {
  std::lock_guard lock(S().mutex);
  return S().mainThread == std::this_thread::get_id();
}

void CloudMainThread::Drain() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(S().mutex);
    now.swap(S().settled ? S().ready : S().pending);
  }
  auto& engine = engine::Engine::Current();
  for (auto& fn : now) engine.Guard(fn);
}

}  // namespace cloud
