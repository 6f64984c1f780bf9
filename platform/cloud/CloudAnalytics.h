#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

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
const char* ToString(DependencyStatus s);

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
