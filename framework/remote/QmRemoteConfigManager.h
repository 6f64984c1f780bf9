#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/cloud/CloudTask.h"

// Remote configuration over the cloud SDK. The SDK may call in from its own thread; the work
// then moves to the main thread first.
class QmRemoteConfigManager {
 public:
  // Registers the (empty) defaults, then fetches; does not wait.
  static void SetDefaultConfig();
  // Fetches with no cache lifetime and activates what came; none when called off the main
  // thread (the fetch then starts on the main thread at the next frame).
  static std::shared_ptr<cloud::CloudTask> FetchDataAsync();

  static int64_t GetIntValue(const std::string& key);
  static std::string GetStringValue(const std::string& key);
  static bool GetBooleanValue(const std::string& key);
};
