/*
 * Brings up the cloud SDK and turns boxed values into typed event parameters. InitRuntime starts
 * the dependency check, and OnDependencies finishes the set-up later on the SDK's thread: it
 * publishes the app, subscribes the messaging and link handlers and starts the remote config
 * fetch. The sending calls do not wait for that; they return without sending on the one store that
 * goes without analytics. Integer values take the same route through ToInt64 for events and, apart
 * from the unsigned 64-bit types, for text.
 */
#include "framework/analytics/QmAnalyticsManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <typeindex>

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/analytics/DataTypeUtils.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/remote/QmDynamicLinkReciver.h"
#include "framework/remote/QmPushTopicsRegister.h"
#include "framework/remote/QmRemoteConfigManager.h"
#include "platform/cloud/CloudDynamicLinks.h"
#include "platform/cloud/CloudMainThread.h"
#include "platform/cloud/CloudMessaging.h"

namespace {

// Without a precision, to_chars writes the shortest text that reads back as the same value. T must
// stay the value's own type: 0.1f gives "0.1", but widened to double first it would give a long
// tail of digits.
template <class T>
std::string ShortestText(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <class T>
bool AnyIs(const std::any& a) {
  return a.type() == typeid(T);
}

// Call it only for types that IsNumbericType accepts; any other type reaches the last any_cast,
// which throws std::bad_any_cast. An any_cast needs the exact stored type and does no conversion,
// hence one test for each type.
int64_t ToInt64(const std::any& v) {
  const std::type_index t = v.type();
  if (t == typeid(std::int64_t)) return std::any_cast<std::int64_t>(v);
  if (t == typeid(long long)) return std::any_cast<long long>(v);
  if (t == typeid(std::int32_t)) return std::any_cast<std::int32_t>(v);
  if (t == typeid(std::uint32_t)) return std::any_cast<std::uint32_t>(v);
  if (t == typeid(std::int16_t)) return std::any_cast<std::int16_t>(v);
  if (t == typeid(std::uint16_t)) return std::any_cast<std::uint16_t>(v);
  if (t == typeid(std::int8_t)) return std::any_cast<std::int8_t>(v);
  if (t == typeid(std::uint8_t)) return std::any_cast<std::uint8_t>(v);
  unsigned long long u = t == typeid(std::uint64_t) ? std::any_cast<std::uint64_t>(v)
                                                    : std::any_cast<unsigned long long>(v);
  // The largest value that passes is 9223372036854775807; one more throws, where a plain cast
  // would turn it negative.
  if (u > static_cast<unsigned long long>(std::numeric_limits<int64_t>::max()))
    throw std::overflow_error("Value was either too large or too small for an Int64.");
  return static_cast<int64_t>(u);
}

// The value must hold a float or a double; anything else throws std::bad_any_cast.
double ToDouble(const std::any& v) {
  return AnyIs<float>(v) ? std::any_cast<float>(v) : std::any_cast<double>(v);
}

// Reports made below the framework (the launch report) come through the link.
[[maybe_unused]] const bool linked =
    (AnalyticsLink::sendEventLog = &QmAnalyticsManager::SendEventLog, true);

}  // namespace

std::string QmAnalyticsManager::ValueText(const std::any& value) {
  if (!value.has_value()) return "";
  if (DataTypeUtils::IsNumbericType(value.type())) {
    const std::type_index t = value.type();
    // The unsigned 64-bit types are written directly, because ToInt64 would throw for values above
    // the signed range and a text has no such limit.
    if (t == typeid(std::uint64_t)) return std::to_string(std::any_cast<std::uint64_t>(value));
    if (t == typeid(unsigned long long))
      return std::to_string(std::any_cast<unsigned long long>(value));
    return std::to_string(ToInt64(value));
  }
  if (AnyIs<float>(value)) return ShortestText(std::any_cast<float>(value));
  if (AnyIs<double>(value)) return ShortestText(std::any_cast<double>(value));
  if (AnyIs<std::string>(value)) return std::any_cast<std::string>(value);
  if (AnyIs<const char*>(value)) {
    const char* s = std::any_cast<const char*>(value);
    return s ? s : "";
  }
  if (AnyIs<std::string_view>(value)) return std::string(std::any_cast<std::string_view>(value));
  if (AnyIs<bool>(value)) return std::any_cast<bool>(value) ? "True" : "False";
  // A plain char is a type of its own, not one of the sized integers, so 'A' comes out as "A" and
  // not as 65.
  if (AnyIs<char>(value)) return std::string(1, std::any_cast<char>(value));
  // No text for an unknown type: say which type it was rather than send nothing.
  return value.type().name();
}

void QmAnalyticsManager::InitRuntime() {
  engine::Log::Info("[Debug] QmAnalyticsManager InitRuntime");
  // The SDK's continuations hand their work to the main thread through this queue.
  cloud::CloudMainThread::Install();
  // The queue above has to be installed before this call, since the SDK's work may start on
  // another thread at once.
  cloud::CloudAnalytics::CheckAndFixDependenciesAsync(&QmAnalyticsManager::OnDependencies);
}

void QmAnalyticsManager::OnDependencies(cloud::DependencyStatus status) {
  // Runs on the SDK's thread: only the SDK, cloudApp and the log.
  if (status != cloud::DependencyStatus::Available) {
    engine::Log::Error(std::string("[Error] Could not resolve all cloud dependencies: ") +
                       cloud::ToString(status));
    // After a failed check cloudApp stays null, no handler is subscribed and no remote config is
    // fetched.
    return;
  }
  cloudApp.store(cloud::CloudAnalytics::DefaultInstance());
  cloud::CloudAnalytics::SetAnalyticsCollectionEnabled(true);
  // A second start in one process (tests) must not hear each SDK event twice.
  auto& token = cloud::CloudMessaging::TokenReceived();
  auto& message = cloud::CloudMessaging::MessageReceived();
  auto& link = cloud::CloudDynamicLinks::DynamicLinkReceived();
  token.Remove(tokenSubscription);
  message.Remove(messageSubscription);
  link.Remove(linkSubscription);
  // The new ids are kept so that a later start can remove exactly these handlers. The lambdas only
  // adapt the events to the handlers' two-argument form.
  tokenSubscription =
      token.Add([](const std::string& t) { QmPushTopicsRegister::OnTokenReceived(nullptr, t); });
  messageSubscription = message.Add(
      [](const cloud::CloudMessage& m) { QmPushTopicsRegister::OnMessageReceived(nullptr, m); });
  linkSubscription = link.Add(
      [](const cloud::DynamicLink& l) { QmDynamicLinkReciver::OnDynamicLinkRecived(nullptr, l); });
  QmRemoteConfigManager::SetDefaultConfig();
  QmRemoteConfigManager::FetchDataAsync();
}

bool QmAnalyticsManager::IsDisabledStore() {
  // Only an Android build for the Amazon store goes without analytics.
  return engine::Application::platform() == engine::RuntimePlatform::Android &&
         QmSettingAppInfomation::GetCurrentAndroidPlatform() == AndroidPlatform::Amazon;
}

void QmAnalyticsManager::SendEventLog(const std::string& eventKey,
                                      const std::optional<Params>& diParms) {
  if (IsDisabledStore()) return;
  // No parameter list at all sends the bare event; a list that is present but empty still goes
  // through the loop and the call with parameters.
  if (!diParms) {
    cloud::CloudAnalytics::LogEvent(eventKey);
    return;
  }
  std::vector<cloud::AnalyticsParameter> params;
  params.reserve(diParms->size());
  for (const auto& [name, value] : *diParms) {
    cloud::AnalyticsParameter p{name, std::string()};
    // The tests run from the most specific to the fallback: 3 is sent as an integer, 1.5f as a
    // double, and true as the text "True", since bool is not among the numeric types.
    if (DataTypeUtils::IsNumbericType(value.type()))
      p.value = ToInt64(value);
    else if (DataTypeUtils::IsPrecisionType(value.type()))
      p.value = ToDouble(value);
    else
      p.value = ValueText(value);
    params.push_back(std::move(p));
    engine::Log::Info("[Debug] Cloud event : " + eventKey + " / " + name + " / " +
                      ValueText(value));
  }
  // The event goes out only after every value has been converted, so an overflow thrown in the
  // loop sends nothing, though the parameters before it are already in the log.
  cloud::CloudAnalytics::LogEvent(eventKey, params);
}

void QmAnalyticsManager::SetScreenView(const std::string& screenName) {
  if (IsDisabledStore()) return;
  cloud::CloudAnalytics::SetCurrentScreen(screenName, "");
}

void QmAnalyticsManager::SetUserProperty(const std::string& name, const std::string& property) {
  if (IsDisabledStore()) return;
  cloud::CloudAnalytics::SetUserProperty(name, property);
}
