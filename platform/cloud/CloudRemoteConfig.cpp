#include "platform/cloud/CloudRemoteConfig.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/BoundedJson.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PendingWork.h"

namespace cloud {

namespace {

struct State {
  std::mutex mutex;
  std::map<std::string, std::string> defaults, fetched, active;
  bool hasFetched = false;
  std::optional<nlohmann::json> serverValues;
  std::optional<std::string> fetchFailure;
  int fetches = 0;
};

// Shared ownership keeps the state alive for a detached fetch that outlasts the static pointer at
// exit.
std::shared_ptr<State> S() {
  static auto s = std::make_shared<State>();
  return s;
}

// Strings are taken as they are, since dump would add quotes; other values become JSON text, so
// true reads "true" and 5 reads "5", which the typed getters can parse.
std::string Text(const nlohmann::json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

int64_t CloudConfigValue::LongValue() const {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  // The whole text must be consumed: "42" gives 42, while "42 ", "4.2", an empty text and a number
  // beyond 64 bits throw.
  if (ec != std::errc() || end != text_.data() + text_.size())
    throw std::invalid_argument("'" + text_ + "' is not an integer");
  return v;
}

bool CloudConfigValue::BooleanValue() const {
  if (text_ == "true" || text_ == "1") return true;
  if (text_ == "false" || text_ == "0" || text_.empty()) return false;
  throw std::invalid_argument("'" + text_ + "' is not a boolean");
}

std::shared_ptr<CloudTask> CloudRemoteConfig::SetDefaultsAsync(
    std::map<std::string, std::string> defaults) {
  auto task = CloudTask::Create();
  {
    auto s = S();
    std::lock_guard lock(s->mutex);
    s->defaults = std::move(defaults);
  }
  task->Resolve(TaskStatus::RanToCompletion);
  return task;
}

std::shared_ptr<CloudTask> CloudRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
  auto task = CloudTask::Create();
  auto s = S();
  // The path is looked up on the calling thread, so the worker does not reach into the engine.
  std::string file = ValuesFile();
  engine::PendingWork::RunDetached(
      "remote configuration fetch", CloudTask::kDefaultBound, [s, task, file, cacheExpiration] {
        std::unique_lock lock(s->mutex);
        ++s->fetches;
        // No age is measured: after one successful fetch, any positive expiration reuses its
        // values, even if a failure has been set since. Zero forces a new read.
        if (s->hasFetched && cacheExpiration.count() > 0) {
          task->Resolve(TaskStatus::RanToCompletion);  // the cached values are still fresh
          return;
        }
        if (s->fetchFailure) {
          task->Resolve(TaskStatus::Faulted, *s->fetchFailure);
          return;
        }
        // Server values come before the file; with neither, the fetch succeeds with no values.
        nlohmann::json values = nlohmann::json::object();
        if (s->serverValues) {
          values = *s->serverValues;
        } else if (!file.empty() && std::filesystem::exists(file)) {
          std::string why;
          auto read = engine::BoundedJson::ReadObject(file, why);
          if (!read) {
            engine::Log::Warning("[Debug] cloud: " + file + " cannot be read (" + why +
                                 "); nothing fetched");
            // Returns before the fetched map is touched, so the values of an earlier fetch
            // survive.
            task->Resolve(TaskStatus::Faulted, "remote values unreadable: " + why);
            return;
          }
          values = std::move(*read);
        }
        // Replaces rather than merges: a key absent from the new values falls back to its default
        // after the next activation.
        s->fetched.clear();
        for (auto& [k, v] : values.items()) s->fetched[k] = Text(v);
        s->hasFetched = true;
        task->Resolve(TaskStatus::RanToCompletion);
      });
  return task;
}

std::shared_ptr<CloudTask> CloudRemoteConfig::ActivateAsync() {
  auto task = CloudTask::Create();
  auto s = S();
  {
    std::lock_guard lock(s->mutex);
    if (s->hasFetched) s->active = s->fetched;
  }
  task->Resolve(TaskStatus::RanToCompletion);
  return task;
}

CloudConfigValue CloudRemoteConfig::GetValue(const std::string& key) {
  auto s = S();
  std::lock_guard lock(s->mutex);
  // With a default of "1" and a fetched "2", this returns "1" until ActivateAsync runs and "2"
  // afterwards. A key in neither map throws.
  if (auto it = s->active.find(key); it != s->active.end()) return CloudConfigValue(it->second);
  if (auto it = s->defaults.find(key); it != s->defaults.end()) return CloudConfigValue(it->second);
  throw std::out_of_range("no remote value '" + key + "'");
}

void CloudRemoteConfig::SetServerValues(std::optional<nlohmann::json> values) {
  auto s = S();
  std::lock_guard lock(s->mutex);
  s->serverValues = std::move(values);
}

void CloudRemoteConfig::SetFetchFailure(std::optional<std::string> error) {
  auto s = S();
  std::lock_guard lock(s->mutex);
  s->fetchFailure = std::move(error);
}

int CloudRemoteConfig::fetchCount() {
  auto s = S();
  std::lock_guard lock(s->mutex);
  return s->fetches;
}

std::string CloudRemoteConfig::ValuesFile() {
  if (!engine::Engine::HasCurrent()) return {};
  const std::string& dir = engine::Application::persistentDataPath();
  if (dir.empty()) return {};
  return (std::filesystem::path(dir) / "cloud" / "remote_config.json").string();
}

}  // namespace cloud
