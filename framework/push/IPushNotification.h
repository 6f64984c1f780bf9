#pragma once
#include <string>

#include "engine/Routine.h"
#include "framework/push/DateTimeUtils.h"

// What the push service needs of the platform's notifications.
class IPushNotification {
 public:
  virtual ~IPushNotification() = default;
  virtual engine::Routine CorCheckPushNotificationPermission() = 0;
  virtual void InitPushNotificationModule(bool isEnable) = 0;
  virtual bool IsPushEnabled() = 0;
  virtual void AddPushNotification(int id, LocalDateTime date, const std::string& msg) = 0;
};
