#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/cloud/CloudTask.h"

namespace cloud {

// One remote value, kept as text like the service sends it. The typed reads throw
// std::invalid_argument when the text is not of that type.
class CloudConfigValue {
 public:
  CloudConfigValue() = default;
  explicit CloudConfigValue(std::string text) : text_(std::move(text)) {}
  int64_t LongValue() const;
  bool BooleanValue() const;
  const std::string& StringValue() const { return text_; }

 private:
  std::string text_;
};

// The desktop stand-in for the SDK's remote configuration. What the "server" holds comes from
// "<data folder>/cloud/remote_config.json" (an object of key -> value), read by each fetch on a
// thread of its own, or from SetServerValues. Fetched values take effect on Activate.
class CloudRemoteConfig {
 public:
  static std::shared_ptr<CloudTask> SetDefaultsAsync(std::map<std::string, std::string> defaults);
  static std::shared_ptr<CloudTask> FetchAsync(std::chrono::seconds cacheExpiration);
  static std::shared_ptr<CloudTask> ActivateAsync();
  // The active value, else the default; throws std::out_of_range for an unknown key.
  static CloudConfigValue GetValue(const std::string& key);

  // Stand-in controls: what the next fetches bring instead of the file (none: the file again),
  // and a failure they end with (none: they succeed).
  static void SetServerValues(std::optional<nlohmann::json> values);
  static void SetFetchFailure(std::optional<std::string> error);
  static int fetchCount();
  static std::string ValuesFile();
};

}  // namespace cloud
