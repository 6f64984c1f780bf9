#include "platform/cloud/CloudMessaging.h"

#include <mutex>
#include <thread>

#include "engine/PendingWork.h"

namespace cloud {

namespace {

struct State {
  std::mutex mutex;
  std::set<std::string> subscribed;
  std::map<std::string, std::string> failures;
  bool hang = false;
};

// Shared ownership lets a detached worker keep the state alive after the static pointer is
// destroyed at exit.
std::shared_ptr<State> S() {
  static auto s = std::make_shared<State>();
  return s;
}

std::shared_ptr<CloudTask> TopicOperation(const std::string& topic, bool subscribe) {
  auto task = CloudTask::Create();
  auto s = S();
  engine::PendingWork::RunDetached("topic operation", CloudTask::kDefaultBound,
                                   [s, task, topic, subscribe] {
                                     std::lock_guard lock(s->mutex);
                                     // Leaves the task unresolved for good: clearing `hang` later
                                     // affects new operations, not this one.
                                     if (s->hang) return;
                                     // The topic's own entry wins over "*": with "news" set to "a"
                                     // and "*" to "b", "news" faults with "a" and "sport" with
                                     // "b".
                                     auto fail = s->failures.find(topic);
                                     if (fail == s->failures.end()) fail = s->failures.find("*");
                                     if (fail != s->failures.end()) {
                                       task->Resolve(TaskStatus::Faulted, fail->second);
                                       return;
                                     }
                                     if (topic.empty()) {
                                       task->Resolve(TaskStatus::Faulted, "topic name is empty");
                                       return;
                                     }
                                     // The set changes before the task resolves, so a caller that
                                     // waited for the task finds the result in SubscribedTopics.
                                     // Repeating an operation still completes.
                                     if (subscribe)
                                       s->subscribed.insert(topic);
                                     else
                                       s->subscribed.erase(topic);
                                     task->Resolve(TaskStatus::RanToCompletion);
                                   });
  return task;
}

}  // namespace

CloudEvent<const std::string&>& CloudMessaging::TokenReceived() {
  static CloudEvent<const std::string&> e;
  return e;
}

CloudEvent<const CloudMessage&>& CloudMessaging::MessageReceived() {
  static CloudEvent<const CloudMessage&> e;
  return e;
}

std::shared_ptr<CloudTask> CloudMessaging::SubscribeAsync(const std::string& topic) {
  return TopicOperation(topic, true);
}

std::shared_ptr<CloudTask> CloudMessaging::UnsubscribeAsync(const std::string& topic) {
  return TopicOperation(topic, false);
}

void CloudMessaging::DeliverToken(const std::string& token) {
  // The caller is blocked until the handlers return, so a handler must not wait for work on the
  // calling thread.
  std::thread([token] {
    engine::PendingWork::Guarded("token handler", [&] { TokenReceived().Invoke(token); });
  }).join();
}

void CloudMessaging::DeliverMessage(const CloudMessage& message) {
  std::thread([message] {
    engine::PendingWork::Guarded("message handler", [&] { MessageReceived().Invoke(message); });
  }).join();
}

void CloudMessaging::SetTopicFailure(const std::string& topic, std::optional<std::string> error) {
  auto s = S();
  std::lock_guard lock(s->mutex);
  if (error)
    s->failures[topic] = *error;
  else
    s->failures.erase(topic);
}

void CloudMessaging::SetTopicsHang(bool hang) {
  auto s = S();
  std::lock_guard lock(s->mutex);
  s->hang = hang;
}

std::set<std::string> CloudMessaging::SubscribedTopics() {
  auto s = S();
  std::lock_guard lock(s->mutex);
  return s->subscribed;
}

// Listeners of both events stay registered.
void CloudMessaging::Reset() {
  auto s = S();
  std::lock_guard lock(s->mutex);
  s->subscribed.clear();
  s->failures.clear();
  s->hang = false;
}

}  // namespace cloud
