/*
 * Stores the latest link under a lock for other threads to poll. Reading the URL does not lower
 * the received flag; a consumer does that with SetRecivedDynamicLink(false).
 */
#include "framework/remote/QmDynamicLinkReciver.h"

#include <stdexcept>

#include "engine/Log.h"

void QmDynamicLinkReciver::OnDynamicLinkRecived(const void*, const cloud::DynamicLink& args) {
  {
    std::lock_guard lock(mutex_);
    dynamicLinkURL = args.url;
    if (args.url) isRecivedDynamicLink = true;
  }
  // Logging and throwing happen after the lock is released, so readers are not held up by them.
  if (!args.url) {
    engine::Log::Error("[NullException] Dynamic link is null");
    throw std::invalid_argument("Dynamic link is null");
  }
  engine::Log::Info("[Debug] Received dynamic link : " + *args.url);
}

bool QmDynamicLinkReciver::IsRecivedDynamicLink() {
  std::lock_guard lock(mutex_);
  return isRecivedDynamicLink;
}

void QmDynamicLinkReciver::SetRecivedDynamicLink(bool value) {
  std::lock_guard lock(mutex_);
  isRecivedDynamicLink = value;
}

std::string QmDynamicLinkReciver::GetDynamicURLString() {
  std::lock_guard lock(mutex_);
  return dynamicLinkURL.value_or("");
}
