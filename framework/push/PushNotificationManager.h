#pragma once
#include <memory>
#include <string>

#include "framework/push/IPushNotification.h"

// The reminders to come back, on the platform's notifications.
class PushNotificationManager {
 public:
  static constexpr const char* kMessageKey = "local_noti_day";
  static constexpr const char* kDisplayNameKey = "game_title";
  struct Reminder {
    int id;
    int dayOffset;
  };
  // Two and five days on, at nine in the morning. Fixed ids: a later start replaces them.
  static constexpr Reminder kReminders[] = {{1, 2}, {2, 5}};

  // The phone's notifications on Android, log lines elsewhere.
  PushNotificationManager();
  explicit PushNotificationManager(std::unique_ptr<IPushNotification> implementation)
      : Implementation(std::move(implementation)) {}

  std::unique_ptr<IPushNotification> Implementation;

  // The app's name as the player sees it: its localised title, else the product name.
  static std::string AppDisplayName();

  engine::Routine CorCheckPushNotificationPermission();
  void InitRemotePushNotification(bool isEnable);
  // Throws std::runtime_error("Faild register local notification") when a reminder fails.
  void SettingBaseLocalNotification();
  void AddLocalPushNotification(int id, LocalDateTime fireDate, const std::string& fireMsg);
};
