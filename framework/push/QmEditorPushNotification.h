/*
 * Declares the implementation that PushNotificationManager picks on platforms other than Android;
 * it keeps no state and reports push as enabled.
 */
#pragma once
#include "framework/push/IPushNotification.h"

// The desktop build's notifications: log lines only.
class QmEditorPushNotification : public IPushNotification {
 public:
  engine::Routine CorCheckPushNotificationPermission() override;
  void InitPushNotificationModule(bool isEnable) override;
  bool IsPushEnabled() override { return true; }
  void AddPushNotification(int id, LocalDateTime date, const std::string& msg) override;
};
