#pragma once
#include <mutex>
#include <optional>
#include <string>

#include "platform/cloud/CloudDynamicLinks.h"

// Keeps the last dynamic link the cloud SDK delivered. The SDK calls OnDynamicLinkRecived on
// a thread of its own, so the values sit behind a lock.
class QmDynamicLinkReciver {
 public:
  static void OnDynamicLinkRecived(const void* sender, const cloud::DynamicLink& args);
  static bool IsRecivedDynamicLink();
  static void SetRecivedDynamicLink(bool value);
  static std::string GetDynamicURLString();

 private:
  static inline std::mutex mutex_;
  static inline std::optional<std::string> dynamicLinkURL;
  static inline bool isRecivedDynamicLink = false;
};
