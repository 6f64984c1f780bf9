/*
 * Sends each line, under one process-wide mutex, to stderr, the open log file, the stored entries
 * and then the listeners. The level functions only pick a level and pass the text to Write. The
 * functions that change or read the shared state take the same mutex, so lines from several
 * threads do not interleave.
 */
#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace engine {
namespace {

struct LogState {
  // Recursive because listeners run while it is held: one that logs or reads the entries re-enters
  // on its own thread instead of deadlocking.
  std::recursive_mutex mutex;
  bool quiet = false;
  std::ofstream file;
  std::vector<LogEntry> entries;
  std::map<int, Log::Listener> listeners;
  int nextListener = 1;
};

LogState& State() {
  // Never destroyed: detached workers may still reach it while the process exits.
  static LogState& s = *new LogState;
  return s;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  LogEntry e{level, std::string(text)};
  if (!s.quiet) {
    std::cerr << e.text << '\n';
  }
  if (s.file.is_open()) {
    s.file << ToString(level) << ": " << e.text << '\n';
    s.file.flush();
  }
  // The 20001st entry drops the oldest 10000, leaving 10001, so Entries and Count may miss early
  // lines of a long run.
  s.entries.push_back(e);
  // Keep the sink bounded on long runs.
  if (s.entries.size() > 20000) s.entries.erase(s.entries.begin(), s.entries.begin() + 10000);
  for (auto& [id, l] : s.listeners) l(e);
}

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}
void Log::Exception(std::string_view message) {
  Write(LogLevel::Error, "[Exception] " + std::string(message));
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(State().mutex);
  State().quiet = quiet;
}

bool Log::OpenFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // An ofstream refuses to open while it still has a file, so the old one is closed first; append
  // mode keeps what the new path already holds.
  s.file.close();
  s.file.open(path, std::ios::out | std::ios::app);
  return s.file.is_open();
}

void Log::CloseFile() {
  std::lock_guard lock(State().mutex);
  State().file.close();
}

std::vector<LogEntry> Log::Entries() {
  std::lock_guard lock(State().mutex);
  return State().entries;
}

void Log::ClearEntries() {
  std::lock_guard lock(State().mutex);
  State().entries.clear();
}

bool Log::Contains(std::string_view fragment) {
  return Count(fragment) > 0;
}

int Log::Count(std::string_view fragment) {
  std::lock_guard lock(State().mutex);
  int n = 0;
  for (auto& e : State().entries)
    if (e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

int Log::AddListener(Listener l) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids are not reused, so a stale id does not remove a later listener.
  int id = s.nextListener++;
  s.listeners[id] = std::move(l);
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().listeners.erase(id);
}

}  // namespace engine
