/*
 * Writes trace events to one process-wide file as JSON lines and copies log entries into it while
 * it is open. SetClock stores the frame and time that later Emit calls stamp on their lines. The
 * mutex guards the stream and that clock, while the atomic open flag lets Emit return early
 * without locking.
 */
#include "engine/Trace.h"

#include <atomic>
#include <fstream>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {
struct TraceState {
  std::mutex mutex;
  std::ofstream out;
  std::atomic<bool> open{false};
  uint64_t frame = 0;
  double time = 0;
  int logListener = 0;
};
TraceState& State() {
  static TraceState s;
  return s;
}
}  // namespace

bool Trace::Open(const std::string& file) {
  auto& s = State();
  {
    // Released before Log is called, so a listener reaching Emit never finds its own thread
    // holding the mutex.
    std::lock_guard lock(s.mutex);
    s.out.close();
    s.out.open(file, std::ios::out | std::ios::trunc);
    s.open = s.out.is_open();
  }
  if (!s.open) {
    Log::Error("[Error] Cannot open trace file " + file);
    return false;
  }
  // Reopening keeps the listener; a second one would write log entries twice.
  if (!s.logListener)
    s.logListener = Log::AddListener([](const LogEntry& e) {
      Trace::Emit("log", {{"level", ToString(e.level)}, {"text", e.text}});
    });
  return true;
}

void Trace::Close() {
  auto& s = State();
  if (s.logListener) {
    Log::RemoveListener(s.logListener);
    s.logListener = 0;
  }
  std::lock_guard lock(s.mutex);
  s.out.close();
  s.open = false;
}

bool Trace::enabled() {
  return State().open;
}

void Trace::SetClock(uint64_t frame, double time) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.frame = frame;
  s.time = time;
}

void Trace::Emit(const std::string& ev, nlohmann::json fields) {
  auto& s = State();
  if (!s.open) return;
  std::lock_guard lock(s.mutex);
  nlohmann::json line = {{"frame", s.frame}, {"t", s.time}, {"ev", ev}};
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // Invalid UTF-8 is replaced, since strict dumping would throw.
  s.out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  s.out.flush();
}

}  // namespace engine
