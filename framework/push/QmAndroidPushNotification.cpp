/*
 * Turns a reminder into a platform notification and schedules it, registering the channel on each
 * call before anything is scheduled.
 */
#include "framework/push/QmAndroidPushNotification.h"

#include "framework/push/PushNotificationManager.h"
#include "platform/Platform.h"

platform::NotificationChannel QmAndroidPushNotification::Channel() {
  platform::NotificationChannel c;
  c.id = c.name = c.description = kChannel;
  return c;
}

engine::Routine QmAndroidPushNotification::CorCheckPushNotificationPermission() {
  // No permission is requested here; the wait of one frame makes this a routine that callers can
  // await.
  co_await engine::NextFrame{};
}

void QmAndroidPushNotification::AddPushNotification(int id, LocalDateTime date,
                                                    const std::string& msg) {
  auto& notifications = platform::Platform::Get().notifications();
  notifications.RegisterChannel(Channel());
  platform::LocalNotification n;
  n.id = id;
  // The throwing form is used so that a date that cannot be written reaches
  // SettingBaseLocalNotification as an error.
  n.fire = DateTimeUtils::Format(date, "yyyyMMddHHmmss");
  n.title = PushNotificationManager::AppDisplayName();
  n.text = msg;
  n.smallIcon = kSmallIcon;
  n.largeIcon = kLargeIcon;
  n.channel = kSendChannel;
  notifications.Schedule(n);
}
