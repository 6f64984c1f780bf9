#pragma once
#include <any>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/AnalyticsLink.h"
#include "platform/cloud/CloudAnalytics.h"

// The app's analytics, over the cloud SDK. The SDK is brought up once at launch; the three
// calls may be used from then on, before or after its dependencies resolve.
class QmAnalyticsManager {
 public:
  // Event parameters in the order they are to be sent.
  using Params = AnalyticsLink::Params;

  // The launch hook: starts the SDK's dependency check and returns.
  static void InitRuntime();

  // Integers become integer parameters, float and double double ones, anything else its
  // text. Throws std::overflow_error for an unsigned value beyond the 64-bit signed range.
  static void SendEventLog(const std::string& eventKey, const std::optional<Params>& diParms = {});
  static void SetScreenView(const std::string& screenName);
  static void SetUserProperty(const std::string& name, const std::string& property);

  // The value's text as the event log writes it ("3", "1.5", "True", "abc").
  static std::string ValueText(const std::any& value);

  // The SDK's default app once dependencies resolved; none before (written on the SDK's thread).
  static inline std::atomic<std::shared_ptr<const cloud::CloudApp>> cloudApp;

 private:
  static void OnDependencies(cloud::DependencyStatus status);
  // The SDK event subscriptions made once the dependencies are available.
  static inline std::atomic<int> tokenSubscription = 0;
  static inline std::atomic<int> messageSubscription = 0;
  static inline std::atomic<int> linkSubscription = 0;
  static bool IsDisabledStore();
};
