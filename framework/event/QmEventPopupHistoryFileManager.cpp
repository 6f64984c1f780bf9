/*
 * Keeps the event history in two static maps: the entries last read from the JSON file and the
 * entries the next save will write. Lookups use the read map, which loads itself on first use. New
 * entries gather in the save map until a save writes all of it and then copies it over the read
 * map, so later lookups see what the file holds.
 */
#include "framework/event/QmEventPopupHistoryFileManager.h"

#include <limits>

#include "engine/Log.h"
#include "framework/common/QmJsonFile.h"
#include "framework/patcher/QmPatcherLocalFileManager.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A history has one small entry per listed event; anything near this is not ours.
constexpr std::uintmax_t kMaxHistoryBytes = 1u << 20;

// Turns one entry into a history or throws; at() throws for a missing key as well.
// ReadEventHistoryFile catches this per entry, so a bad record costs only itself.
QmEventPopupHistory FromRecord(const Json& record) {
  if (!record.is_object()) throw std::runtime_error("an entry is not an object");
  const auto& id = record.at("event_id");
  const auto& next = record.at("next_time");
  const auto& value = record.at("expose_value");
  if (!id.is_string() || !next.is_string() || !value.is_number_integer())
    throw std::runtime_error("an entry has a value of the wrong kind: " + record.dump());
  const int64_t v = value.get<int64_t>();
  // The range is checked at 64 bits before narrowing: 2147483648 is refused here, while the cast
  // alone would give -2147483648.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw std::runtime_error("\"expose_value\" out of range: " + record.dump());
  return {id.get<std::string>(), next.get<std::string>(), static_cast<int32_t>(v)};
}

}  // namespace

fs::path QmEventPopupHistoryFileManager::HistoryFilePath() {
  return QmPatcherLocalFileManager::localFolderPath() / historyFileName;
}

QmEventPopupHistoryFileManager::HistoryMap& QmEventPopupHistoryFileManager::diReadHistory() {
  if (!readHistory_) {
    // The map is created before the read, so a failed read leaves it empty and later lookups do
    // not go back to the file.
    readHistory_.emplace();
    ReadEventHistoryFile();
  }
  return *readHistory_;
}

std::optional<QmEventPopupHistory> QmEventPopupHistoryFileManager::Find(
    const std::string& eventId) {
  auto& history = diReadHistory();
  auto it = history.find(eventId);
  if (it == history.end()) return std::nullopt;
  return it->second;
}

void QmEventPopupHistoryFileManager::SetAside(const std::string& why) {
  const fs::path file = HistoryFilePath();
  fs::path aside = file;
  aside += ".corrupt";
  std::error_code ec;
  fs::rename(file, aside, ec);
  // A file that cannot be renamed is deleted, so the next read does not meet it again.
  if (ec) fs::remove(file, ec);
  engine::Log::Error("[Error] Unreadable event history (" + why + "), kept aside as " +
                     aside.filename().string());
}

bool QmEventPopupHistoryFileManager::ReadEventHistoryFile() {
  if (!readHistory_) readHistory_.emplace();
  auto read = QmJsonFile::ReadObject(HistoryFilePath(), kMaxHistoryBytes);
  if (read.status == QmJsonFile::Status::Missing) return false;
  readHistory_->clear();
  if (!read.ok()) {
    SetAside(std::string(QmJsonFile::ToString(read.status)) +
             (read.error.empty() ? "" : ": " + read.error));
    return false;
  }
  auto list = read.value.find("event_history");
  if (list == read.value.end() || !list->is_array()) {
    SetAside("no \"event_history\" array");
    return false;
  }
  for (const auto& record : *list) {
    try {
      QmEventPopupHistory h = FromRecord(record);
      (*readHistory_)[h.eventId] = h;
    } catch (const std::exception& e) {
      engine::Log::Info(std::string("Make event history exception : ") + e.what());
    }
  }
  return true;
}

bool QmEventPopupHistoryFileManager::CreateSaveHistoryList(
    const std::vector<QmEventPopupHistory>& list) {
  // Adds to what earlier saves of this run gathered; for a repeated id the later entry wins.
  for (const auto& h : list) diSaveHistory[h.eventId] = h;
  return true;
}

bool QmEventPopupHistoryFileManager::SaveEventHistoryFile() {
  Json entries = Json::array();
  // The file receives this map alone: an entry known from the last read but not added here is gone
  // after the write.
  for (const auto& [id, h] : diSaveHistory)
    entries.push_back(
        Json{{"event_id", h.eventId}, {"next_time", h.nextTime}, {"expose_value", h.exposeValue}});
  std::error_code ec;
  fs::create_directories(HistoryFilePath().parent_path(), ec);
  std::string error;
  if (!QmJsonFile::Write(HistoryFilePath(), Json{{"event_history", entries}}, error)) {
    engine::Log::Error("[Error] Cannot write the event history: " + error);
    return false;
  }
  // What was written is what the next judgement reads.
  readHistory_ = diSaveHistory;
  return true;
}

void QmEventPopupHistoryFileManager::ResetForNewRun() {
  // Having no map differs from having an empty one: it makes the next lookup read the file.
  readHistory_.reset();
  diSaveHistory.clear();
}
