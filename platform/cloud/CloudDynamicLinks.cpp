/*
 * Raises the link event on a short-lived thread and joins it at once, so handlers run off the
 * caller's thread but finish before delivery returns.
 */
#include "platform/cloud/CloudDynamicLinks.h"

#include <thread>

#include "engine/PendingWork.h"

namespace cloud {

CloudEvent<const DynamicLink&>& CloudDynamicLinks::DynamicLinkReceived() {
  static CloudEvent<const DynamicLink&> e;
  return e;
}

void CloudDynamicLinks::DeliverLink(const DynamicLink& link) {
  std::thread([link] {
    engine::PendingWork::Guarded("dynamic-link handler",
                                 [&] { DynamicLinkReceived().Invoke(link); });
  }).join();
}

}  // namespace cloud
