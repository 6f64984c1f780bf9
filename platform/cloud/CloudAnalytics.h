#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Reflect.h"

namespace cloud {

// What the SDK's dependency check reports; only Available lets the SDK start.
enum class DependencyStatus : int {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdateRequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};
}  // namespace cloud

template <>
struct engine::EnumMembers<cloud::DependencyStatus> {
  using S = cloud::DependencyStatus;
  static constexpr std::array<std::pair<S, std::string_view>, 8> members{{
      {S::Available, "Available"},
      {S::UnavailableDisabled, "UnavailableDisabled"},
      {S::UnavailableInvalid, "UnavailableInvalid"},
      {S::UnavailableMissing, "UnavailableMissing"},
      {S::UnavailablePermission, "UnavailablePermission"},
      {S::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
      {S::UnavailableUpdating, "UnavailableUpdating"},
      {S::UnavailableOther, "UnavailableOther"},
  }};
};

namespace cloud {
inline const char* ToString(DependencyStatus s) {
  return engine::EnumNameOr(s, "UnavailableOther");
}

// The SDK's app instance; the default one exists once dependencies are available.
struct CloudApp {
  std::string name = "[DEFAULT]";
};

// One typed event parameter, as the analytics backend keeps it.
struct AnalyticsParameter {
  std::string name;
  std::variant<int64_t, double, std::string> value;
};

// The desktop stand-in for the cloud SDK's analytics: the dependency check completes on a
// thread of its own, and events, screens and user properties go as JSON lines to
// "<data folder>/cloud/analytics.jsonl" (and to the run trace).
class CloudAnalytics {
 public:
  // Runs `done` on the checker's thread once the check ends. The device profile's extra
  // "cloudDependencyStatus" (a status number or name) simulates a device without the services.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // Waits for a running check (tests, shutdown).
  static void JoinDependencyCheck();

  // Brings the default app up on first use.
  static std::shared_ptr<const CloudApp> DefaultInstance();

  static void SetAnalyticsCollectionEnabled(bool enabled);
  static bool analyticsCollectionEnabled();

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params);
  static void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);
  static void SetUserProperty(const std::string& name, const std::string& property);

  // Where the lines go in the running engine's data folder.
  static std::string EventFile();
};

}  // namespace cloud
