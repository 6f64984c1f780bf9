#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace makerserver {

// What the stand-in was sent (usage logs, push registrations), in arrival order, kept in memory
// (the newest kMaxRecords) and appended as JSON lines to a file when one is given. Thread-safe.
class ReceivedLog {
 public:
  static constexpr std::size_t kMaxRecords = 10000;

  // An empty path keeps the records in memory only. Throws std::runtime_error when the file
  // cannot be opened for appending.
  explicit ReceivedLog(const std::filesystem::path& file = {});

  // Stamps the record with "seq" and "received_at" and keeps it; returns the stamped record.
  nlohmann::json Add(nlohmann::json record);
  // Records whose "route" equals `route`; every record when it is empty.
  std::vector<nlohmann::json> All(std::string_view route = {}) const;
  void Clear();  // memory only; the file keeps its history
  // Waits until at least `count` records of `route` (any when empty) are kept.
  bool WaitFor(std::string_view route, std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  std::size_t CountLocked(std::string_view route) const;

  mutable std::mutex mutex_;
  mutable std::condition_variable added_;
  std::deque<nlohmann::json> records_;
  long long nextSeq_ = 1;
  std::ofstream file_;
};

}  // namespace makerserver
