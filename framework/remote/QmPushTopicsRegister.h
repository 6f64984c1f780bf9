#pragma once
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "platform/cloud/CloudMessaging.h"

// The push token, the device's registration with the maker's push server, and the device's
// messaging topics, kept in line with its language, country, time zone and app.
class QmPushTopicsRegister {
 public:
  static constexpr const char* baseTopicKey = "qm_topic_";
  static constexpr const char* countKey = "qm_topic_count";
  // How long one subscribe or unsubscribe may take before it counts as failed, unless set
  // otherwise (a test need not wait the whole of it); ResetForNewRun brings it back.
  static constexpr double kTopicTimeoutSeconds = 15;
  static void SetTopicTimeoutSeconds(double seconds);
  static double TopicTimeoutSeconds();
  // The registration server's name for the cloud messaging transport.
  static constexpr const char* kMethod = "fcm";

  // SDK handlers; they run on the SDK's threads and only keep a value or write a line.
  static void OnTokenReceived(const void* sender, const std::string& token);
  static void OnMessageReceived(const void* sender, const cloud::CloudMessage& message);

  // Registers the device and its topics; once per run.
  static void InitUserInfoPush();
  static void RegisterTokenToServer(const std::string& requestURL,
                                    const nlohmann::ordered_json& json);
  // Starts InitSubscriptTopics on the framework's root object without waiting.
  static void RegisterSubscriptTopics();
  static engine::Routine InitSubscriptTopics();

  // The topics a device should be in, in subscription order.
  static std::vector<std::string> WantedTopics(const std::string& language,
                                               const std::string& country, int utcOffsetSeconds,
                                               const std::string& packageId);

  static std::string DeviceToken();
  static nlohmann::ordered_json UserInfo();
  // The registration fields of this device, in the server's order.
  static nlohmann::ordered_json BuildUserInfo();
  // Back to what a new process starts with.
  static void ResetForNewRun();

 private:
  static std::string TopicKey(size_t position);

  static inline std::mutex mutex_;
  static inline std::string deviceTokekn;
  static inline nlohmann::ordered_json userInfo = nlohmann::ordered_json::object();
  static inline bool isUserInfoPushed = false;
  static inline double topicTimeoutSeconds_ = kTopicTimeoutSeconds;
};
