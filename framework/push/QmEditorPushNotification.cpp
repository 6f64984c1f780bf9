/*
 * Writes each push call to the log in place of a real notification, so the same flow can be
 * followed on a desktop.
 */
#include "framework/push/QmEditorPushNotification.h"

#include "engine/Log.h"

engine::Routine QmEditorPushNotification::CorCheckPushNotificationPermission() {
  engine::Log::Info("[Debug] request notification");
  co_await engine::NextFrame{};
}

void QmEditorPushNotification::InitPushNotificationModule(bool /*isEnable*/) {
  engine::Log::Info("[Push] init");
}

void QmEditorPushNotification::AddPushNotification(int id, LocalDateTime date,
                                                   const std::string& msg) {
  // A date that cannot be written leaves an empty text here instead of throwing.
  engine::Log::Info("[Push]" + std::to_string(id) +
                    " date :" + DateTimeUtils::ConvertDateTimeToText(date, "yyyy-MM-dd HH:mm:ss") +
                    " / " + msg);
}
