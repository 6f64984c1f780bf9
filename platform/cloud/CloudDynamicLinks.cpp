#include "platform/cloud/CloudDynamicLinks.h"

#include <thread>

namespace cloud {

CloudEvent<const DynamicLink&>& CloudDynamicLinks::DynamicLinkReceived() {
  static CloudEvent<const DynamicLink&> e;
  return e;
}

void CloudDynamicLinks::DeliverLink(const DynamicLink& link) {
  std::thread([link] { DynamicLinkReceived().Invoke(link); }).join();
}

}  // namespace cloud
