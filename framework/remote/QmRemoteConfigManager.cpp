/*
 * Loads remote configuration values and reads them by key. SetDefaultConfig registers the
 * defaults, its completion starts FetchDataAsync, and that fetch's completion activates the
 * values. Nothing here waits for the chain, so a getter may run before it has ended.
 */
#include "framework/remote/QmRemoteConfigManager.h"

#include <chrono>
#include <exception>

#include "engine/Log.h"
#include "platform/cloud/CloudMainThread.h"
#include "platform/cloud/CloudRemoteConfig.h"

namespace {

const char* Bool(bool b) {
  return b ? "True" : "False";
}

}  // namespace

void QmRemoteConfigManager::SetDefaultConfig() {
  // Off the main thread the call posts itself and returns, so the rest runs on the main thread
  // only.
  if (!cloud::CloudMainThread::IsMainThread()) {
    cloud::CloudMainThread::Post([] { SetDefaultConfig(); });
    return;
  }
  try {
    auto task = cloud::CloudRemoteConfig::SetDefaultsAsync({});
    task->OnCompleted([] {
      // This callback can run after the outer try block has been left, so it needs its own.
      try {
        FetchDataAsync();
      } catch (const std::exception&) {
      }
    });
  } catch (const std::exception&) {
    // Remote values are optional: the defaults stand.
  }
}

std::shared_ptr<cloud::CloudTask> QmRemoteConfigManager::FetchDataAsync() {
  if (!cloud::CloudMainThread::IsMainThread()) {
    cloud::CloudMainThread::Post([] { FetchDataAsync(); });
    return nullptr;
  }
  auto task = cloud::CloudRemoteConfig::FetchAsync(std::chrono::seconds(0));
  // The task's callback holds it weakly, because a shared pointer there would keep the task alive
  // through itself.
  std::weak_ptr<cloud::CloudTask> weak = task;
  task->OnCompleted([weak] {
    auto t = weak.lock();
    if (!t) return;
    engine::Log::Info(std::string("FetchAsync::IsCompleted:") + Bool(t->IsCompleted()) +
                      " IsCanceled:" + Bool(t->IsCanceled()) + " IsFaulted:" +
                      Bool(t->IsFaulted()) + " Status:" + cloud::ToString(t->Status()));
    // Runs whatever status the fetch ended with; the log line above tells which it was.
    cloud::CloudRemoteConfig::ActivateAsync();
  });
  return task;
}

// An exception gives 0 here, and an empty string or false in the two getters below, so callers
// cannot tell a failure from a real value of that kind.
int64_t QmRemoteConfigManager::GetIntValue(const std::string& key) {
  try {
    return cloud::CloudRemoteConfig::GetValue(key).LongValue();
  } catch (const std::exception&) {
    return 0;
  }
}

std::string QmRemoteConfigManager::GetStringValue(const std::string& key) {
  try {
    return cloud::CloudRemoteConfig::GetValue(key).StringValue();
  } catch (const std::exception&) {
    return "";
  }
}

bool QmRemoteConfigManager::GetBooleanValue(const std::string& key) {
  try {
    return cloud::CloudRemoteConfig::GetValue(key).BooleanValue();
  } catch (const std::exception&) {
    return false;
  }
}
