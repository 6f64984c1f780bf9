#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/event/QmEventPopupHistory.h"

// The show history of the promotional events, kept in "event_history.json" in the
// framework's local folder. A file that cannot be read is set aside (renamed with
// ".corrupt") so the next save starts a clean one and nothing else is lost.
class QmEventPopupHistoryFileManager {
 public:
  static constexpr const char* historyFileName = "event_history.json";
  using HistoryMap = std::map<std::string, QmEventPopupHistory>;

  // As last read from the file; read on first use.
  static HistoryMap& diReadHistory();
  // What the next save writes; empty at the start of a run.
  static inline HistoryMap diSaveHistory;

  // False when the file is missing or set aside (the read history is then empty).
  static bool ReadEventHistoryFile();
  static bool CreateSaveHistoryList(const std::vector<QmEventPopupHistory>& list);
  // Writes all of diSaveHistory, replacing the file atomically.
  static bool SaveEventHistoryFile();

  static std::filesystem::path HistoryFilePath();
  static std::optional<QmEventPopupHistory> Find(const std::string& eventId);
  // Back to what a new process starts with.
  static void ResetForNewRun();

 private:
  static void SetAside(const std::string& why);
  static inline std::optional<HistoryMap> readHistory_;
};
