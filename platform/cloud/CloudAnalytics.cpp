/*
 * Turns events, screens and user properties into one-line JSON records, and runs a simulated
 * dependency check on a thread of its own. The logging calls build an ordered record and pass it
 * to one writer, which sends it to the trace when tracing is on and then appends it to the events
 * file under a mutex. The same mutex guards the handle of the checker thread, whose status is read
 * from the device profile before it starts.
 */
#include "platform/cloud/CloudAnalytics.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PendingWork.h"
#include "engine/Trace.h"
#include "platform/Platform.h"
#include "platform/cloud/CloudTask.h"

namespace cloud {

namespace {

struct State {
  std::mutex mutex;
  // Declared after the mutex, so at exit the jthread joins in its destructor while the mutex still
  // exists.
  std::jthread checker;
  std::atomic<bool> collection{false};
};

State& S() {
  static State s;
  return s;
}

// Accepts a name or a number, so "UnavailableMissing" and "3" both give UnavailableMissing. No
// platform or no entry means Available.
DependencyStatus SimulatedStatus() {
  auto* platform = platform::Platform::Find();
  if (!platform) return DependencyStatus::Available;
  const auto& extra = platform->device().extra;
  auto it = extra.find("cloudDependencyStatus");
  if (it == extra.end()) return DependencyStatus::Available;
  for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
    auto s = static_cast<DependencyStatus>(i);
    if (it->second == ToString(s) || it->second == std::to_string(i)) return s;
  }
  engine::Log::Warning("[Debug] cloud: unknown cloudDependencyStatus '" + it->second +
                       "', treated as UnavailableOther");
  return DependencyStatus::UnavailableOther;
}

using Line = nlohmann::ordered_json;  // parameters keep the order they were given in

Line ParamValue(const AnalyticsParameter& p) {
  return std::visit([](const auto& v) { return Line(v); }, p.value);
}

void Write(Line line) {
  // The trace sees what the backend would receive, with or without a data folder.
  if (engine::Trace::enabled()) {
    // Going through text turns the ordered record into the plain json type; "kind" is dropped from
    // this copy only, and the file line keeps it.
    auto trace = nlohmann::json::parse(line.dump());
    trace.erase("kind");
    engine::Trace::Emit("analytics", trace);
  }
  const std::string file = CloudAnalytics::EventFile();
  if (file.empty()) return;
  std::lock_guard lock(S().mutex);
  std::error_code ec;
  // A failure here is not thrown; it shows up as the failed open below.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  std::ofstream out(file, std::ios::app);
  if (!out) {
    engine::Log::Error("[Error] cloud: cannot write " + file);
    return;
  }
  out << line.dump() << '\n';
}

}  // namespace

void CloudAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Read the profile here: the checker thread must not reach into the engine.
  const DependencyStatus status = SimulatedStatus();
  std::lock_guard lock(S().mutex);
  if (S().checker.joinable()) S().checker.join();
  auto ticket = engine::PendingWork::Begin("dependency check", CloudTask::kDefaultBound);
  S().checker =
      std::jthread([status, done = std::move(done), ticket = std::move(ticket)]() mutable {
        engine::PendingWork::Guarded("dependency check", [&] {
          if (done) done(status);
        });
        ticket.End();
      });
}

void CloudAnalytics::JoinDependencyCheck() {
  std::jthread t;
  {
    std::lock_guard lock(S().mutex);
    // Taken out under the lock but joined outside it: a handler that logs an event needs the same
    // mutex in Write and could not finish while it was held here.
    t = std::move(S().checker);
  }
  if (t.joinable()) t.join();
}

std::shared_ptr<const CloudApp> CloudAnalytics::DefaultInstance() {
  static const auto app = std::make_shared<const CloudApp>();
  return app;
}

void CloudAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  S().collection = enabled;
}

bool CloudAnalytics::analyticsCollectionEnabled() {
  return S().collection;
}

void CloudAnalytics::LogEvent(const std::string& name) {
  LogEvent(name, {});
}

void CloudAnalytics::LogEvent(const std::string& name,
                              const std::vector<AnalyticsParameter>& params) {
  // Starts as an object so that an event without parameters writes {} rather than null. A repeated
  // name keeps its first position and takes the last value.
  Line p = Line::object();
  for (const auto& param : params) p[param.name] = ParamValue(param);
  Write({{"kind", "event"}, {"name", name}, {"params", p}});
}

void CloudAnalytics::SetCurrentScreen(const std::string& screenName,
                                      const std::string& screenClass) {
  Line line = {{"kind", "screen"}, {"screen", screenName}};
  if (!screenClass.empty()) line["class"] = screenClass;
  Write(line);
}

void CloudAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
  Write({{"kind", "user_property"}, {"property", name}, {"value", property}});
}

std::string CloudAnalytics::EventFile() {
  if (!engine::Engine::HasCurrent()) return {};
  const std::string& dir = engine::Application::persistentDataPath();
  if (dir.empty()) return {};
  return (std::filesystem::path(dir) / "cloud" / "analytics.jsonl").string();
}

}  // namespace cloud
