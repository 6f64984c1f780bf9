#pragma once
#include <string>
#include <vector>

namespace platform {

// A notification channel as the phone's system keeps it.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // default
  bool enableLights = true;
  bool enableVibration = true;
  bool canShowBadge = false;
  bool canBypassDnd = false;
  bool lockScreenPrivate = true;
};

// One scheduled local notification. `fire` is device local time, "yyyyMMddHHmmss".
struct LocalNotification {
  int id = 0;
  std::string fire;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::string channel;
};

// The local-notification package.
class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules `n`; one already scheduled under the same id is replaced. An id of 0 or less
  // asks the system for a fresh one. Gives the id it was scheduled under.
  virtual int Schedule(const LocalNotification& n) = 0;
  virtual void Cancel(int id) = 0;
  // Every scheduled notification, by id.
  virtual std::vector<LocalNotification> Scheduled() const = 0;
};

}  // namespace platform
