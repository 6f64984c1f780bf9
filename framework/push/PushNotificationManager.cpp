/*
 * Picks the notification implementation for the running platform and schedules the fixed reminders
 * through it. Callers first await the permission routine, then pass on the consent and call
 * SettingBaseLocalNotification, which works out each date and text and hands them to
 * AddLocalPushNotification.
 */
#include "framework/push/PushNotificationManager.h"

#include <stdexcept>

#include "engine/Application.h"
#include "engine/Log.h"
#include "framework/push/QmAndroidPushNotification.h"
#include "framework/push/QmEditorPushNotification.h"
#include "platform/Platform.h"

namespace {
std::unique_ptr<IPushNotification> ForThisPlatform() {
  if (engine::Application::platform() == engine::RuntimePlatform::Android)
    return std::make_unique<QmAndroidPushNotification>();
  return std::make_unique<QmEditorPushNotification>();
}
}  // namespace

PushNotificationManager::PushNotificationManager() : Implementation(ForThisPlatform()) {}

std::string PushNotificationManager::AppDisplayName() {
  std::string name = platform::Platform::Get().localization().Text(kDisplayNameKey);
  return name.empty() ? engine::Application::productName() : name;
}

engine::Routine PushNotificationManager::CorCheckPushNotificationPermission() {
  return Implementation->CorCheckPushNotificationPermission();
}

void PushNotificationManager::InitRemotePushNotification(bool isEnable) {
  Implementation->InitPushNotificationModule(isEnable);
}

void PushNotificationManager::SettingBaseLocalNotification() {
  // The clock is read once, so both reminders count from the same day.
  const LocalDateTime now = DateTimeUtils::LocalNow();
  auto& texts = platform::Platform::Get().localization();
  for (const Reminder& r : kReminders) {
    try {
      // The time of day is replaced, not added to: a start on 10 March at 21:30 gives 12 March
      // 09:00 and 15 March 09:00.
      const LocalDateTime fire =
          DateTimeUtils::SetHWSDateTime(DateTimeUtils::AddDays(now, r.dayOffset), 9, 0, 0);
      // The text key ends in the day offset, not the id: local_noti_day2 and local_noti_day5.
      AddLocalPushNotification(r.id, fire, texts.Text(kMessageKey + std::to_string(r.dayOffset)));
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
      // The cause is only in the log, since callers get this fixed text. Throwing also ends the
      // loop, so a failure of the first reminder leaves the second unscheduled.
      throw std::runtime_error("Faild register local notification");
    }
  }
}

void PushNotificationManager::AddLocalPushNotification(int id, LocalDateTime fireDate,
                                                       const std::string& fireMsg) {
  Implementation->AddPushNotification(id, fireDate, fireMsg);
}
