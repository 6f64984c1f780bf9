#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/cloud/CloudEvent.h"
#include "platform/cloud/CloudTask.h"

namespace cloud {

struct CloudMessage {
  std::string from;
  std::map<std::string, std::string> data;
};

// The desktop stand-in for the SDK's messaging: token and message events arrive on threads of
// their own; topic subscriptions are operations that end on a worker thread and can be made
// to fail.
class CloudMessaging {
 public:
  static CloudEvent<const std::string&>& TokenReceived();
  static CloudEvent<const CloudMessage&>& MessageReceived();

  static std::shared_ptr<CloudTask> SubscribeAsync(const std::string& topic);
  static std::shared_ptr<CloudTask> UnsubscribeAsync(const std::string& topic);

  // Stand-in controls. The deliveries raise the event on a new thread and return once its
  // handlers have run.
  static void DeliverToken(const std::string& token);
  static void DeliverMessage(const CloudMessage& message);
  // Operations on `topic` ("*": every topic) fail with `error`; none clears it. Operations
  // that never end (`hang`) let a caller's time-out be tried.
  static void SetTopicFailure(const std::string& topic, std::optional<std::string> error);
  static void SetTopicsHang(bool hang);
  static std::set<std::string> SubscribedTopics();
  static void Reset();
};

}  // namespace cloud
