/*
 * Stamps JSON records with a sequence number and local time, keeps them in a bounded deque and,
 * when a file is open, writes them out as JSON lines. One mutex guards the deque, the counter and
 * the file, so file order matches sequence order. Readers get copies, and waiters sleep on a
 * condition variable that each Add signals.
 */
#include "tools/server/ReceivedLog.h"

#include <ctime>
#include <stdexcept>

namespace makerserver {
namespace {

std::string LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

bool Matches(const nlohmann::json& record, std::string_view route) {
  return route.empty() || record.value("route", std::string()) == route;
}

}  // namespace

ReceivedLog::ReceivedLog(const std::filesystem::path& file) {
  if (file.empty()) return;
  if (file.has_parent_path()) {
    std::error_code ec;
    // An error here is dropped because the open below then fails and throws.
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  file_.open(file, std::ios::app | std::ios::binary);
  if (!file_) throw std::runtime_error("cannot append to " + file.string());
}

nlohmann::json ReceivedLog::Add(nlohmann::json record) {
  std::lock_guard lock(mutex_);
  // Numbering starts at 1 for each log object, even when appending to an existing file, and Clear
  // does not restart it.
  record["seq"] = nextSeq_++;
  record["received_at"] = LocalTimeNow();
  if (file_.is_open()) {
    // One line per record; invalid UTF-8 from a client must not make the dump throw.
    file_ << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    file_.flush();
  }
  records_.push_back(record);
  // Each call adds one record, so one pop restores the limit: record 10001 pushes out the oldest.
  if (records_.size() > kMaxRecords) records_.pop_front();
  added_.notify_all();
  return record;
}

std::vector<nlohmann::json> ReceivedLog::All(std::string_view route) const {
  std::lock_guard lock(mutex_);
  std::vector<nlohmann::json> out;
  for (const auto& r : records_) {
    if (Matches(r, route)) out.push_back(r);
  }
  return out;
}

void ReceivedLog::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

std::size_t ReceivedLog::CountLocked(std::string_view route) const {
  std::size_t n = 0;
  for (const auto& r : records_) n += Matches(r, route) ? 1 : 0;
  return n;
}

bool ReceivedLog::WaitFor(std::string_view route, std::size_t count,
                          std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The count covers kept records only, so a count above kMaxRecords times out; a count of 0
  // returns at once.
  return added_.wait_for(lock, timeout, [&] { return CountLocked(route) >= count; });
}

}  // namespace makerserver
