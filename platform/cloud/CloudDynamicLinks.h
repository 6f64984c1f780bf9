#pragma once
#include <optional>
#include <string>

#include "platform/cloud/CloudEvent.h"

namespace cloud {

// A received dynamic link; the URL is none when the link could not be read.
struct DynamicLink {
  std::optional<std::string> url;
};

// The desktop stand-in for the SDK's dynamic links: links arrive on a thread of their own.
class CloudDynamicLinks {
 public:
  static CloudEvent<const DynamicLink&>& DynamicLinkReceived();
  // Raises the event on a new thread and returns once its handlers have run.
  static void DeliverLink(const DynamicLink& link);
};

}  // namespace cloud
