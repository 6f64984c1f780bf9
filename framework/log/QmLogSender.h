#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/log/QmEventLog.h"

// Sends usage-log events to the maker's log server, one POST per batch, with the user block
// in front. A batch stays on disk until the server has taken it: it is written under a
// claimed name before the request goes out and removed only after a 200, so an app that ends
// mid-request sends it on a later start; a failed batch joins "send_failed_event.json" and
// goes out in front of the next one.
class QmLogSender {
 public:
  static constexpr const char* failedLogFileName = "send_failed_event.json";
  static constexpr const char* logPath = "/q.php";
  // The largest body one request carries: far below what log servers take, so a backlog
  // goes out in several requests rather than being refused as one.
  static constexpr size_t kMaxBodyBytes = 32u << 10;

  static engine::Routine SendEventLog(std::string eventName,
                                      std::optional<nlohmann::ordered_json> data);
  static engine::Routine SendEventLog(QmEventLog eventLog);
  static engine::Routine SendEventLog(std::vector<QmEventLog> eventLogList);
  static void SetUserData();

  // Starts SendEventLog(eventName, data) without waiting for it, on the framework's root
  // object: a send finishes whatever happens to the scene that reported it.
  static void Report(std::string eventName, std::optional<nlohmann::ordered_json> data);

  // The body's JSON object for a batch (the request sends "data=" followed by it, indented).
  static nlohmann::ordered_json BuildBody(const std::vector<QmEventLog>& events);
  static std::filesystem::path FailedLogPath();
  // Back to what a new process starts with (the user block unset, no request under way).
  static void ResetForNewRun();

  // The user block, filled once per run.
  static inline bool isUserDataSetted = false;
  static inline std::string cms_id, lang, country, os, os_ver, id, device, app_id, app_ver;
  static inline int32_t timezone = 0;
  static inline std::optional<std::string> variant;

 private:
  static std::optional<std::vector<QmEventLog>> ReadBatchFile(const std::filesystem::path& file);
  static bool WriteBatchFile(const std::filesystem::path& file,
                             const std::vector<QmEventLog>& events);
  static bool AddToFailedLog(const std::vector<QmEventLog>& events);
  static void RecoverInterruptedSends();
  static void SetAside(const std::filesystem::path& file, const std::string& why);
  // Consecutive runs of `events` whose bodies fit kMaxBodyBytes (an event too big alone gets a
  // request of its own).
  static std::vector<std::vector<QmEventLog>> SplitToFit(std::vector<QmEventLog> events);

  // Claimed batch files of requests under way in this run; any other claimed file was left by
  // a run that ended before its answer.
  static inline std::set<std::string> claimsInFlight;
};
