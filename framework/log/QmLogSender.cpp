/*
 * Sends log events by POST and keeps what the server did not take in a file for the next send.
 * Each send moves the stored batch to a claim file of its own, joins it with the new events,
 * splits the whole into bodies of limited size and posts them one by one. The claim is rewritten
 * as parts are taken and removed at the end, once leftovers are back in the failed log. Several
 * sends can overlap at their waits, so claimsInFlight tells live claims from those of an
 * interrupted run.
 */
#include "framework/log/QmLogSender.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/net/WebRequest.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/common/QmJsonFile.h"
#include "framework/common/QmLocalTime.h"
#include "framework/log/TimeChecker.h"
#include "framework/native/QmNativeManager.h"
#include "framework/patcher/QmPatcherLocalFileManager.h"

namespace fs = std::filesystem;

namespace {

// Recovery finds claim files by this prefix and suffix, so changing either would strand claims
// already on disk.
constexpr std::string_view kClaimPrefix = "send_failed_event.sending-";
constexpr std::string_view kClaimSuffix = ".json";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string NewClaimName() {
  std::random_device rd;
  // Two 32-bit draws make a 64-bit token, so that overlapping sends do not pick the same name. It
  // prints as 16 hex digits, and the buffer has one more place for the ending zero.
  uint64_t token = (uint64_t(rd()) << 32) ^ rd();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(token));
  return std::string(kClaimPrefix) + hex + std::string(kClaimSuffix);
}

bool IsClaimName(const std::string& name) {
  return name.starts_with(kClaimPrefix) && name.ends_with(kClaimSuffix);
}

std::string OsName() {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android:
      return "android";
    case engine::RuntimePlatform::IPhonePlayer:
      return "iOS";
    case engine::RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case engine::RuntimePlatform::LinuxEditor:
      return "LinuxEditor";
    case engine::RuntimePlatform::WindowsEditor:
      return "WindowsEditor";
    case engine::RuntimePlatform::OSXEditor:
      return "OSXEditor";
  }
  return "unknown";
}

std::optional<std::string> Variant() {
  const bool tablet = QmSettingAppInfomation::GetdeviceType() == DeviceType::Tablet;
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android:
      return tablet ? "galtab" : "gals";
    case engine::RuntimePlatform::IPhonePlayer:
      return tablet ? "ipad" : "iphone";
    default:
      return std::nullopt;
  }
}

nlohmann::json Names(const std::vector<QmEventLog>& events) {
  nlohmann::json names = nlohmann::json::array();
  for (auto& e : events) names.push_back(e.name);
  return names;
}

}  // namespace

fs::path QmLogSender::FailedLogPath() {
  return QmPatcherLocalFileManager::localFolderPath() / failedLogFileName;
}

void QmLogSender::ResetForNewRun() {
  isUserDataSetted = false;
  // Claims of the run before are no longer live, so the next send may recover them.
  claimsInFlight.clear();
}

void QmLogSender::SetUserData() {
  try {
    cms_id = QmSettingAppInfomation::GetAppId();
    lang = QmNativeManager::GetLanguageCodeFromNative();
    country = Lower(QmNativeManager::GetCountryCodeFromNative());
    timezone = QmLocalTime::UtcOffsetSeconds();
    os = OsName();
    os_ver = QmNativeManager::GetOsVersion();
    id = engine::SystemInfo::deviceUniqueIdentifier();
    device = engine::SystemInfo::deviceModel();
    variant = Variant();
    app_id = QmSettingAppInfomation::GetstoreId();
    app_ver = engine::Application::version();
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("Cannot read the device for the usage log: ") + e.what());
  }
  // Set even after an exception: the fields read before it keep their new values, the rest stay as
  // they were, and later sends do not try again.
  isUserDataSetted = true;
}

nlohmann::ordered_json QmLogSender::BuildBody(const std::vector<QmEventLog>& events) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["cms_id"] = cms_id;
  body["lang"] = lang;
  body["country"] = country;
  body["timezone"] = timezone;
  body["os"] = os;
  body["os_ver"] = os_ver;
  body["id"] = id;
  body["device"] = device;
  body["app_ver"] = app_ver;
  body["app_id"] = app_id;
  // The key is sent in any case, with null on platforms that have no variant.
  body["variant"] = variant ? nlohmann::ordered_json(*variant) : nlohmann::ordered_json(nullptr);
  nlohmann::ordered_json log = nlohmann::ordered_json::array();
  for (auto& e : events) log.push_back(e.ToLogEntry());
  body["log"] = std::move(log);
  return body;
}

void QmLogSender::SetAside(const fs::path& file, const std::string& why) {
  // A name of its own each time: an earlier one set aside is kept, not overwritten.
  fs::path aside = FailedLogPath();
  aside += ".corrupt";
  std::error_code ec;
  // The first free name is taken: ".corrupt", then ".corrupt-2", ".corrupt-3" and so on. All are
  // built on the failed log's name, even when the unreadable file is a claim.
  for (int n = 2; fs::exists(aside, ec); ++n) {
    aside = FailedLogPath();
    aside += ".corrupt-" + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) fs::remove(file, ec);
  engine::Log::Exception("Unreadable usage-log file " + file.filename().string() + " (" + why +
                         "), kept aside as " + aside.filename().string());
}

// An empty list means there was nothing to read; none means the file was unreadable and has been
// moved away, so callers must not count on it still being there.
std::optional<std::vector<QmEventLog>> QmLogSender::ReadBatchFile(const fs::path& file) {
  auto read = QmJsonFile::ReadObject(file);
  if (read.status == QmJsonFile::Status::Missing) return std::vector<QmEventLog>{};
  if (read.status == QmJsonFile::Status::Empty) {
    std::error_code ec;
    fs::remove(file, ec);
    return std::vector<QmEventLog>{};
  }
  if (!read.ok()) {
    SetAside(file, std::string(QmJsonFile::ToString(read.status)) +
                       (read.error.empty() ? "" : ": " + read.error));
    return std::nullopt;
  }
  auto list = read.value.find("failed_event");
  if (list == read.value.end() || !list->is_array()) {
    SetAside(file, "no \"failed_event\" array");
    return std::nullopt;
  }
  std::vector<QmEventLog> events;
  for (auto& record : *list) {
    std::string why;
    // A record of the wrong shape is skipped alone and the others are kept.
    if (auto e = QmEventLog::FromRecord(record, why))
      events.push_back(std::move(*e));
    else
      engine::Log::Warning("[Debug] Skipped a stored usage-log record: " + why);
  }
  return events;
}

bool QmLogSender::WriteBatchFile(const fs::path& file, const std::vector<QmEventLog>& events) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["failed_event"] = nlohmann::ordered_json::array();
  for (auto& e : events) doc["failed_event"].push_back(e.ToRecord());
  std::string error;
  if (QmJsonFile::Write(file, doc, error)) return true;
  engine::Log::Error("[Error] Cannot store usage-log events: " + error);
  return false;
}

bool QmLogSender::AddToFailedLog(const std::vector<QmEventLog>& events) {
  if (events.empty()) return true;
  // Other sends may have failed meanwhile: what they stored stays, after these events.
  std::vector<QmEventLog> all = events;
  // If the stored file is unreadable, the read has already set it aside, so the write below does
  // not overwrite it.
  if (auto stored = ReadBatchFile(FailedLogPath()))
    all.insert(all.end(), stored->begin(), stored->end());
  return WriteBatchFile(FailedLogPath(), all);
}

void QmLogSender::RecoverInterruptedSends() {
  const fs::path folder = QmPatcherLocalFileManager::localFolderPath();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> stale;
  for (auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    // A claim of a send that is still waiting for its answer is left alone; taking it would send
    // its events twice.
    if (IsClaimName(name) && !claimsInFlight.contains(name)) stale.push_back(entry.path());
  }
  // The paths are gathered before any file is touched, because the loop below changes the folder.
  // Sorting makes the order independent of how the folder lists its files.
  std::sort(stale.begin(), stale.end());
  for (auto& file : stale) {
    auto events = ReadBatchFile(file);
    if (!events) continue;                 // set aside
    if (!AddToFailedLog(*events)) return;  // the claimed file stays for a later start
    // Removed only after its events are stored: a stop between the two steps repeats events but
    // does not lose them.
    fs::remove(file, ec);
    engine::Log::Info("[Debug] Usage log: " + std::to_string(events->size()) +
                      " events of an interrupted send wait for the next one");
  }
}

// The arguments are taken by value because the routine outlives the call; references could dangle
// after the first wait.
engine::Routine QmLogSender::SendEventLog(std::string eventName,
                                          std::optional<nlohmann::ordered_json> data) {
  std::vector<QmEventLog> list;
  list.push_back(QmEventLog::Make(eventName, std::move(data)));
  co_await SendEventLog(std::move(list));
  TimeChecker::Instance();
}

engine::Routine QmLogSender::SendEventLog(QmEventLog eventLog) {
  std::vector<QmEventLog> list;
  list.push_back(std::move(eventLog));
  co_await SendEventLog(std::move(list));
}

engine::Routine QmLogSender::SendEventLog(std::vector<QmEventLog> eventLogList) {
  if (!isUserDataSetted) SetUserData();
  // Muted events are dropped here, before any file is read or moved.
  if (QmSettingAppInfomation::Instance().MuteEventLog) co_return;

  RecoverInterruptedSends();
  const fs::path folder = QmPatcherLocalFileManager::localFolderPath();
  const std::string claimName = NewClaimName();
  const fs::path claim = folder / claimName;

  // Take the stored batch for this request alone: a rename either succeeds for exactly one
  // send or not at all.
  std::vector<QmEventLog> batch = std::move(eventLogList);
  std::error_code ec;
  if (fs::exists(FailedLogPath(), ec)) {
    // There is no wait between this rename and the entry in claimsInFlight below, so no other send
    // can take the new claim for a stale one.
    fs::rename(FailedLogPath(), claim, ec);
    if (ec) {
      engine::Log::Warning("[Debug] Usage log: stored events stay for later (" + ec.message() +
                           ")");
    } else if (auto stored = ReadBatchFile(claim)) {
      batch.insert(batch.end(), stored->begin(), stored->end());
    }
  }
  if (batch.empty()) {
    // The claim can exist even with an empty batch, when the stored file held no usable record.
    fs::remove(claim, ec);
    co_return;
  }
  // The claim holds whatever the server has not taken yet, so a run that ends mid-request
  // loses nothing.
  WriteBatchFile(claim, batch);
  if (fs::exists(claim, ec)) claimsInFlight.insert(claimName);

  // Split only after the claim is written, since the batch is moved away here.
  auto parts = SplitToFit(std::move(batch));
  std::vector<QmEventLog> unsent;
  size_t next = 0;
  while (next < parts.size()) {
    // next moves on before the request, so from here it marks the first part not yet tried.
    std::vector<QmEventLog> part = std::move(parts[next++]);
    const std::string body = "data=" + QmJsonFile::Dump(BuildBody(part));
    auto request = engine::WebRequest::Post(QmSettingAppInfomation::GetLogServerUrl() + logPath,
                                            body, "application/x-www-form-urlencoded");
    // Other sends may run during this wait and store failures of their own, which is why the end
    // of this routine merges into the failed log and does not overwrite it.
    co_await std::static_pointer_cast<engine::AsyncOperation>(request->Send());

    const long status = request->responseCode();
    // Only 200 counts as taken; another success code such as 204 keeps the events.
    const bool accepted = request->result() == engine::WebRequest::Result::Success && status == 200;
    engine::Trace::Emit("usage_log",
                        {{"events", Names(part)}, {"status", status}, {"accepted", accepted}});
    if (!accepted && status == 413 && part.size() > 1) {
      // Too large for this server: the halves go next, in order.
      const auto half = part.begin() + static_cast<std::ptrdiff_t>(part.size() / 2);
      // Five events become two and three, placed where next points. The claim needs no rewrite, as
      // it still holds them all, and repeated halving ends at single events.
      parts.insert(
          parts.begin() + static_cast<std::ptrdiff_t>(next),
          {std::vector<QmEventLog>(part.begin(), half), std::vector<QmEventLog>(half, part.end())});
      continue;
    }
    // A single event cannot be halved and would be refused at each later send, so it is given up
    // and the loop goes on with the rest.
    if (!accepted && status == 413) {
      engine::Log::Error("[Error] Usage log: the server refuses the event \"" + part.front().name +
                         "\" as too large; it is dropped");
    } else if (!accepted) {
      std::string why =
          request->error().empty() ? "HTTP " + std::to_string(status) : request->error();
      // Any other failure ends the loop: this part and all after it are kept, in order, and not
      // tried against the same server now.
      unsent = std::move(part);
      for (size_t i = next; i < parts.size(); ++i)
        unsent.insert(unsent.end(), parts[i].begin(), parts[i].end());
      engine::Log::Info("[Debug] Usage log not taken (" + why + "); " +
                        std::to_string(unsent.size()) + " events kept for the next send");
      break;
    }
    // What is left stays claimed until it is taken.
    std::vector<QmEventLog> left;
    for (size_t i = next; i < parts.size(); ++i)
      left.insert(left.end(), parts[i].begin(), parts[i].end());
    // After the last part nothing is left and the claim keeps its old content until it is removed
    // below.
    if (!left.empty()) WriteBatchFile(claim, left);
  }
  // With nothing unsent this succeeds at once and the claim goes. If storing fails, the claim
  // stays, as it holds the same unsent events.
  if (AddToFailedLog(unsent)) {
    fs::remove(claim, ec);
    claimsInFlight.erase(claimName);
  }
}

// Fills each part in order until the next event would pass kMaxBodyBytes. It measures with
// BuildBody, so the device fields must be set before.
std::vector<std::vector<QmEventLog>> QmLogSender::SplitToFit(std::vector<QmEventLog> events) {
  std::vector<std::vector<QmEventLog>> parts;
  const size_t base = QmJsonFile::Dump(BuildBody({})).size() + 5;  // "data=" too
  size_t size = base;
  for (auto& e : events) {
    // An entry costs what it adds to a body, with room for the separators.
    const size_t cost = QmJsonFile::Dump(BuildBody({e})).size() - base + 16;
    // An event that is too large by itself still gets a part of its own; the server's answer
    // decides about it.
    if (parts.empty() || (size + cost > kMaxBodyBytes && !parts.back().empty())) {
      parts.emplace_back();
      size = base;
    }
    parts.back().push_back(std::move(e));
    size += cost;
  }
  return parts;
}

// Starts the send as a routine on the application object and returns without its outcome; failed
// events go to the stored log.
void QmLogSender::Report(std::string eventName, std::optional<nlohmann::ordered_json> data) {
  engine::Engine::Current().StartRoutine(QmApplication::Instance(),
                                         SendEventLog(std::move(eventName), std::move(data)),
                                         "QmLogSender.SendEventLog");
}
