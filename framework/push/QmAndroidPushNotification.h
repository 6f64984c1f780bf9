#pragma once
#include "framework/push/IPushNotification.h"
#include "platform/ILocalNotifications.h"

// Reminders through the phone's local notifications, each on the "Zibbo" channel.
class QmAndroidPushNotification : public IPushNotification {
 public:
  static constexpr const char* kChannel = "Zibbo";
  static constexpr const char* kSendChannel = "default_channel";
  static constexpr const char* kSmallIcon = "icon_small";
  static constexpr const char* kLargeIcon = "icon_large";

  static platform::NotificationChannel Channel();

  engine::Routine CorCheckPushNotificationPermission() override;
  void InitPushNotificationModule(bool /*isEnable*/) override {}
  bool IsPushEnabled() override { return true; }
  // Scheduled under `id`, so scheduling the same reminder again replaces it.
  void AddPushNotification(int id, LocalDateTime date, const std::string& msg) override;
};
