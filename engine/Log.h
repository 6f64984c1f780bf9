#pragma once
#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Reflect.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };
template <>
struct EnumMembers<LogLevel> {
  static constexpr std::array<std::pair<LogLevel, std::string_view>, 3> members{{
      {LogLevel::Info, "info"},
      {LogLevel::Warning, "warning"},
      {LogLevel::Error, "error"},
  }};
};

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The debug log. Lines go to stderr (unless quiet), to an optional log file and to an
// in-memory sink that tests read. Safe to call from any thread.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  // "[Exception] " + message, as an error line.
  static void Exception(std::string_view message);

  static void Write(LogLevel level, std::string_view text);

  static void SetQuiet(bool quiet);
  static bool OpenFile(const std::string& path);
  static void CloseFile();

  // The in-memory sink: every line since the last clear.
  static std::vector<LogEntry> Entries();
  static void ClearEntries();
  static bool Contains(std::string_view fragment);
  static int Count(std::string_view fragment);

  // Called on the writing thread after each line (the trace listens here).
  using Listener = std::function<void(const LogEntry&)>;
  static int AddListener(Listener l);
  static void RemoveListener(int id);
};

inline const char* ToString(LogLevel level) {
  return EnumNameOr(level, "info");
}

}  // namespace engine
