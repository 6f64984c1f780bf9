/*
 * Registers the device with the push server and brings its messaging topics in line with its
 * language, country, time zone and app. InitUserInfoPush merges the registration fields into the
 * shared userInfo, posts them and then starts the topic pass, which reads language and country
 * back from userInfo, so that order matters. The pass compares the wanted topics with the list
 * stored in Prefs and changes one subscription at a time. A mutex guards the token, the user info
 * and the time-out, because SDK threads write the token.
 */
#include "framework/remote/QmPushTopicsRegister.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/net/WebRequest.h"
#include "framework/bootstrap/QmApplication.h"
#include "framework/bootstrap/QmSettingAppInfomation.h"
#include "framework/common/QmJsonFile.h"
#include "framework/common/QmLocalTime.h"
#include "framework/native/QmNativeManager.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kLanguages[] = {"zh", "ko", "de", "ru", "ms", "es", "en", "vi", "pt",
                                      "ar", "hi", "id", "ja", "th", "nl", "fr", "it", "el"};
constexpr const char* kCountries[] = {"TW", "KR", "DE", "RU", "MY", "MX", "US", "VN",
                                      "BR", "ES", "AE", "GB", "IN", "ID", "JP", "CN",
                                      "TH", "HK", "NL", "FR", "IT", "GR"};
constexpr const char* kCjk[] = {"zh", "ko", "ja"};
constexpr const char* kRegional[] = {"en", "es", "pt", "zh"};

// Taking the array by reference lets its length be deduced. Entries are compared with the string
// by content, and case matters.
template <size_t N>
bool In(const char* const (&list)[N], const std::string& s) {
  return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

std::string Upper(std::string s) {
  // The unsigned char parameter is needed because std::toupper is undefined for the negative
  // values a plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Empty parts are kept, and a text without the separator comes back whole, so the result has at
// least one element and WantedTopics can read parts[0]. "zh-Hant-TW" gives zh, Hant and TW.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + 1)
    parts.push_back(s.substr(start, at - start));
  parts.push_back(s.substr(start));
  return parts;
}

void AddUnique(std::vector<std::string>& list, const std::string& topic) {
  if (std::find(list.begin(), list.end(), topic) == list.end()) list.push_back(topic);
}

// A missing key or a value that is not a string gives the empty string instead of a JSON
// exception.
std::string Text(const Json& info, const char* key) {
  auto it = info.find(key);
  return it != info.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Waits for a topic operation, at most the time-out; true when it succeeded.
struct TopicWait {
  std::shared_ptr<cloud::CloudTask> task;
  std::chrono::steady_clock::time_point deadline;
  // Turns true at the deadline even while the task is still running, so one silent operation
  // cannot hold up the rest of the pass.
  bool ended() const { return task->isDone() || std::chrono::steady_clock::now() >= deadline; }
  // A task that is still running has timed out; a finished one gives its own message or, lacking
  // that, the name of its status.
  std::string error() const {
    if (!task->isDone()) return "no answer in time";
    return task->errorMessage().empty() ? cloud::ToString(task->Status()) : task->errorMessage();
  }
  bool succeeded() const {
    return task->isDone() && task->Status() == cloud::TaskStatus::RanToCompletion;
  }
};

// Seconds become whole milliseconds, 15 giving 15000. The deadline is on the steady clock, so
// changing the device's date does not stretch or shorten the wait.
TopicWait Wait(std::shared_ptr<cloud::CloudTask> task) {
  const std::chrono::milliseconds timeout(
      static_cast<int>(QmPushTopicsRegister::TopicTimeoutSeconds() * 1000));
  task->BoundWait(timeout);
  return {std::move(task), std::chrono::steady_clock::now() + timeout};
}

}  // namespace

void QmPushTopicsRegister::OnTokenReceived(const void*, const std::string& token) {
  std::lock_guard lock(mutex_);
  deviceTokekn = token;
}

void QmPushTopicsRegister::OnMessageReceived(const void*, const cloud::CloudMessage& message) {
  engine::Log::Info("Received a new message from: " + message.from);
}

// Clearing isUserInfoPushed lets InitUserInfoPush work again. The topic list in Prefs is left
// alone, so the next pass still compares against it.
void QmPushTopicsRegister::ResetForNewRun() {
  std::lock_guard lock(mutex_);
  deviceTokekn.clear();
  userInfo = Json::object();
  isUserInfoPushed = false;
  topicTimeoutSeconds_ = kTopicTimeoutSeconds;
}

void QmPushTopicsRegister::SetTopicTimeoutSeconds(double seconds) {
  // The negated comparison refuses NaN along with zero and negative values.
  if (!(seconds > 0)) {
    engine::Log::Warning("[Debug] A topic time-out must be above 0 s, not " +
                         std::to_string(seconds) + "; the time-out stays as it was");
    return;
  }
  std::lock_guard lock(mutex_);
  topicTimeoutSeconds_ = seconds;
}

double QmPushTopicsRegister::TopicTimeoutSeconds() {
  std::lock_guard lock(mutex_);
  return topicTimeoutSeconds_;
}

std::string QmPushTopicsRegister::DeviceToken() {
  std::lock_guard lock(mutex_);
  return deviceTokekn;
}

Json QmPushTopicsRegister::UserInfo() {
  std::lock_guard lock(mutex_);
  return userInfo;
}

// Position 1 gives qm_topic_01 and 100 gives qm_topic_100. Reading, deleting and writing must
// share this form, or stored topics would not be found again.
std::string QmPushTopicsRegister::TopicKey(size_t position) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02zu", baseTopicKey, position);
  return buf;
}

Json QmPushTopicsRegister::BuildUserInfo() {
  Json info = Json::object();
  info["method"] = kMethod;
  info["appname"] = QmSettingAppInfomation::GetAppId();
  info["appversion"] = engine::Application::version();
  info["deviceuid"] = engine::SystemInfo::deviceUniqueIdentifier();
  // DeviceToken locks mutex_, which is not recursive, so BuildUserInfo must not run with that lock
  // held. The value is empty until a token has arrived.
  info["devicetoken"] = DeviceToken();
  info["devicename"] = engine::SystemInfo::deviceName();
  info["devicemodel"] = engine::SystemInfo::deviceModel();
  info["deviceversion"] = QmNativeManager::GetOsVersion();
  info["language"] = QmNativeManager::GetLanguageCodeFromNative();
  info["timezone"] = QmLocalTime::UtcOffsetSeconds();
  // The server gets lower case; WantedTopics raises it again for the topic names.
  info["country"] = Lower(QmNativeManager::GetCountryCodeFromNative());
  info["status"] = "active";
  return info;
}

void QmPushTopicsRegister::InitUserInfoPush() {
  if (isUserInfoPushed) return;
  // Set before the work starts, so later calls return at once even if the request or the topic
  // pass fails.
  isUserInfoPushed = true;
  std::string base = QmSettingAppInfomation::GetPushServerUrl();
  if (!base.ends_with('/')) base += '/';
  const std::string url = base + QmSettingAppInfomation::GetAppId() + "/subscribe/";
  Json info = BuildUserInfo();
  {
    std::lock_guard lock(mutex_);
    // New fields overwrite equal keys while other keys in userInfo stay. The merged copy is taken
    // under the lock, so the request can be made without holding it.
    for (auto& [key, value] : info.items()) userInfo[key] = value;
    info = userInfo;
  }
  RegisterTokenToServer(url, info);
  RegisterSubscriptTopics();
}

void QmPushTopicsRegister::RegisterTokenToServer(const std::string& requestURL, const Json& json) {
  const std::string body = QmJsonFile::Dump(json);
  // The push token lets anyone message this device: it stays out of the log.
  Json shown = json;
  // The body was written from the unmasked JSON, so only the log is affected. An empty token is
  // left as it is, which shows that the device registered without one.
  if (shown.contains("devicetoken") && shown["devicetoken"].is_string() &&
      !shown["devicetoken"].get<std::string>().empty())
    shown["devicetoken"] = "(hidden)";
  engine::Log::Info("request url : " + requestURL);
  engine::Log::Info(QmJsonFile::Dump(shown));
  auto request = engine::WebRequest::Post(requestURL, body, "application/json");
  // A shared pointer inside the request's own callback would make the request keep itself alive;
  // the weak one avoids that cycle.
  std::weak_ptr<engine::WebRequest> weak = request;
  request->OnCompleted([weak] {
    auto r = weak.lock();
    if (!r) return;
    const std::string code = std::to_string(r->responseCode());
    if (r->result() != engine::WebRequest::Result::Success) {
      engine::Log::Info("request error :" + code + "-" + r->error());
      return;
    }
    engine::Log::Info("Complete : " + code);
    std::string headers;
    for (const char* name : {"Content-Type", "Content-Length", "X-Maker-Route"})
      if (auto v = r->GetResponseHeader(name); !v.empty())
        headers += std::string(headers.empty() ? "" : ", ") + name + ": " + v;
    engine::Log::Info("Respon : " + headers);
  });
  request->Send();
}

void QmPushTopicsRegister::RegisterSubscriptTopics() {
  // The lambda captures nothing because captures live in the lambda object, which is gone once
  // this function returns while the routine runs on. The try block is inside the routine for the
  // same reason: later failures could not reach a handler out here.
  auto run = []() -> engine::Routine {
    try {
      co_await InitSubscriptTopics();
    } catch (const std::exception& e) {
      engine::Log::Info(std::string("Failed subscript topic : ") + e.what());
    }
  };
  QmApplication::Instance()->StartRoutine(run(), "QmPushTopicsRegister.RegisterSubscriptTopics");
}

// Builds the list from the most specific language topics to the app topic. For "zh-Hant-TW", "tw"
// and 28800 it gives qm_lang_zh-Hant, qm_lang_cjk, qm_lang_zh-TW, qm_lang_zh, qm_country_TW,
// qm_tz_8 and the app topic.
std::vector<std::string> QmPushTopicsRegister::WantedTopics(const std::string& language,
                                                            const std::string& country,
                                                            int utcOffsetSeconds,
                                                            const std::string& packageId) {
  const std::string COUNTRY = Upper(country);
  const std::vector<std::string> parts = Split(language, '-');
  std::string lang = parts[0];
  // The regional form defaults to the device's country. It stands for a text such as "es-419",
  // whose second part is not two letters long: with country mx the topic is qm_lang_es-MX.
  std::string pref = parts[0] + "-" + COUNTRY;
  // These are older codes for Hebrew and Indonesian. After the mapping "id" is found in
  // kLanguages, while "he" is not and also gets qm_lang_etc.
  if (lang == "iw") lang = "he";
  if (lang == "in") lang = "id";

  std::vector<std::string> wanted;
  // Three parts are read as language, script and region, so the region in the text wins over the
  // device's country.
  if (parts.size() == 3) {
    pref = lang + "-" + parts[2];
    if (lang == "zh") AddUnique(wanted, "qm_lang_zh-" + parts[1]);
  } else if (parts.size() == 2) {
    if (parts[1].size() >= 3 && lang == "zh")
      AddUnique(wanted, "qm_lang_zh-" + parts[1]);
    else if (parts[1].size() == 2)
      pref = language;
  } else if (parts.size() == 1 && lang == "zh") {
    // A bare "zh" names no script, so the country decides: CN and SG give Hans, all others Hant.
    AddUnique(wanted, COUNTRY == "CN" || COUNTRY == "SG" ? "qm_lang_zh-Hans" : "qm_lang_zh-Hant");
  }
  if (!In(kLanguages, lang)) AddUnique(wanted, "qm_lang_etc");
  if (In(kCjk, lang)) AddUnique(wanted, "qm_lang_cjk");
  if (In(kRegional, lang)) AddUnique(wanted, "qm_lang_" + pref);
  AddUnique(wanted, "qm_lang_" + lang);
  if (!In(kCountries, COUNTRY)) AddUnique(wanted, "qm_country_etc");
  AddUnique(wanted, "qm_country_" + COUNTRY);
  // Division drops the part hour toward zero: 19800 gives qm_tz_5 and -12600 gives qm_tz_-3.
  AddUnique(wanted, "qm_tz_" + std::to_string(utcOffsetSeconds / 3600));
  AddUnique(wanted, "qm_appid_" + packageId);
  return wanted;
}

engine::Routine QmPushTopicsRegister::InitSubscriptTopics() {
  const Json info = UserInfo();
  const std::string language = Text(info, "language");
  engine::Log::Info("preflang : " + language);
  const std::vector<std::string> wanted =
      WantedTopics(language, Text(info, "country"), QmLocalTime::UtcOffsetSeconds(),
                   engine::Application::identifier());

  // The stored list is only read here; it is rewritten as a whole at the end, so an app that
  // ends mid-pass still knows what it was subscribed to.
  std::vector<std::string> saved;
  const int count = engine::Prefs::GetInt(countKey, 0);
  for (int i = 1; i <= count; ++i) {
    std::string topic = engine::Prefs::GetString(TopicKey(i));
    if (!topic.empty()) AddUnique(saved, topic);
  }
  auto minus = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> out;
    for (auto& t : a)
      if (std::find(b.begin(), b.end(), t) == b.end()) out.push_back(t);
    return out;
  };
  // With A and B saved and B and C wanted, C is added, A is removed and B causes no request.
  const std::vector<std::string> toAdd = minus(wanted, saved);
  const std::vector<std::string> toRemove = minus(saved, wanted);

  std::vector<std::string> removed, added;
  for (const std::string& topic : toRemove) {
    TopicWait w = Wait(cloud::CloudMessaging::UnsubscribeAsync(topic));
    // w lives in the coroutine's frame, so the reference stays valid while the routine is
    // suspended. Awaiting inside the loop keeps a single operation under way at a time.
    co_await engine::WaitUntil([&w] { return w.ended(); });
    if (w.succeeded()) {
      engine::Log::Info("Unsubscribe topic : " + topic);
      removed.push_back(topic);
    } else {
      engine::Log::Info("Failed unregister topic : " + w.error());
    }
  }
  for (const std::string& topic : toAdd) {
    TopicWait w = Wait(cloud::CloudMessaging::SubscribeAsync(topic));
    co_await engine::WaitUntil([&w] { return w.ended(); });
    if (w.succeeded()) {
      engine::Log::Info("Subscribe topic : " + topic);
      added.push_back(topic);
    } else {
      engine::Log::Info("Failed register topic : " + w.error());
    }
  }

  // Only confirmed changes count. A topic whose removal failed stays in the list and one whose
  // subscription failed is left out, so the next pass tries both again if they still apply.
  std::vector<std::string> next = added;
  for (auto& topic : saved)
    if (std::find(removed.begin(), removed.end(), topic) == removed.end()) AddUnique(next, topic);
  // The old slots are cleared first, since a list shrinking from 9 topics to 7 would otherwise
  // leave qm_topic_08 and qm_topic_09 behind.
  for (int i = 1; i <= count; ++i) engine::Prefs::DeleteKey(TopicKey(i));
  for (size_t i = 0; i < next.size(); ++i) engine::Prefs::SetString(TopicKey(i + 1), next[i]);
  engine::Prefs::SetInt(countKey, static_cast<int>(next.size()));
  engine::Prefs::Save();
}
