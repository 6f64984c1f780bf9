#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/ILocalNotifications.h"

namespace platform {

// Local notifications kept in a file of the data folder ("local_notifications.json"), so they
// outlast the run as a phone's would. Each one scheduled is traced as a "notification" event.
// A file that cannot be read is logged and taken as no notifications.
class SimulatedLocalNotifications : public ILocalNotifications {
 public:
  static constexpr const char* kFileName = "local_notifications.json";

  // `dataDir` empty: the running application's data folder, looked up on each use.
  explicit SimulatedLocalNotifications(std::string dataDir = {});

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& n) override;
  void Cancel(int id) override;
  std::vector<LocalNotification> Scheduled() const override;

  const std::map<std::string, NotificationChannel>& channels() const { return channels_; }
  std::string FilePath() const;

 private:
  std::map<int, LocalNotification> Read() const;
  void Write(const std::map<int, LocalNotification>& all) const;

  std::string dataDir_;
  std::map<std::string, NotificationChannel> channels_;
};

}  // namespace platform
