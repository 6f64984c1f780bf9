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

constexpr std::string_view kClaimPrefix = "send_failed_event.sending-";
constexpr std::string_view kClaimSuffix = ".json";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string NewClaimName() {
  std::random_device rd;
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
  body["variant"] = variant ? nlohmann::ordered_json(*variant) : nlohmann::ordered_json(nullptr);
  nlohmann::ordered_json log = nlohmann::ordered_json::array();
  for (auto& e : events) log.push_back(e.ToLogEntry());
  body["log"] = std::move(log);
  return body;
}

void QmLogSender::SetAside(const fs::path& file, const std::string& why) {
  // One place for what could not be read, whatever name the file had when it was claimed.
  fs::path aside = FailedLogPath();
  aside += ".corrupt";
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) fs::remove(file, ec);
  engine::Log::Exception("Unreadable usage-log file " + file.filename().string() + " (" + why +
                         "), kept aside as " + aside.filename().string());
}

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
    if (IsClaimName(name) && !claimsInFlight.contains(name)) stale.push_back(entry.path());
  }
  std::sort(stale.begin(), stale.end());
  for (auto& file : stale) {
    auto events = ReadBatchFile(file);
    if (!events) continue;                 // set aside
    if (!AddToFailedLog(*events)) return;  // the claimed file stays for a later start
    fs::remove(file, ec);
    engine::Log::Info("[Debug] Usage log: " + std::to_string(events->size()) +
                      " events of an interrupted send wait for the next one");
  }
}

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
    fs::rename(FailedLogPath(), claim, ec);
    if (ec) {
      engine::Log::Warning("[Debug] Usage log: stored events stay for later (" + ec.message() +
                           ")");
    } else if (auto stored = ReadBatchFile(claim)) {
      batch.insert(batch.end(), stored->begin(), stored->end());
    }
  }
  if (batch.size() > kMaxBatch) {
    std::vector<QmEventLog> later(batch.begin() + kMaxBatch, batch.end());
    batch.resize(kMaxBatch);
    if (!AddToFailedLog(later)) {
      // Keep them in this request rather than lose them.
      batch.insert(batch.end(), later.begin(), later.end());
    }
  }
  if (batch.empty()) {
    fs::remove(claim, ec);
    co_return;
  }
  // Written before the request goes out, so a run that ends mid-request loses nothing.
  WriteBatchFile(claim, batch);
  if (fs::exists(claim, ec)) claimsInFlight.insert(claimName);

  const std::string body = "data=" + QmJsonFile::Dump(BuildBody(batch));
  auto request = engine::WebRequest::Post(QmSettingAppInfomation::GetLogServerUrl() + logPath, body,
                                          "application/x-www-form-urlencoded");
  co_await std::static_pointer_cast<engine::AsyncOperation>(request->Send());

  const bool accepted =
      request->result() == engine::WebRequest::Result::Success && request->responseCode() == 200;
  engine::Trace::Emit(
      "usage_log",
      {{"events", Names(batch)}, {"status", request->responseCode()}, {"accepted", accepted}});
  if (accepted) {
    fs::remove(claim, ec);
    claimsInFlight.erase(claimName);
    co_return;
  }
  std::string why = request->error().empty() ? "HTTP " + std::to_string(request->responseCode())
                                             : request->error();
  engine::Log::Info("[Debug] Usage log not taken (" + why + "); " + std::to_string(batch.size()) +
                    " events kept for the next send");
  if (AddToFailedLog(batch)) {
    fs::remove(claim, ec);
    claimsInFlight.erase(claimName);
  }
}

void QmLogSender::Report(std::string eventName, std::optional<nlohmann::ordered_json> data) {
  // Inside a routine the send belongs to the same object; from a button or callback, to the
  // framework's root object, so it outlives the scene.
  auto& engine = engine::Engine::Current();
  engine::Component* owner = engine.runningRoutine() ? engine.runningRoutine()->owner : nullptr;
  if (!owner) owner = QmApplication::Instance();
  engine.StartRoutine(owner, SendEventLog(std::move(eventName), std::move(data)),
                      "QmLogSender.SendEventLog");
}
