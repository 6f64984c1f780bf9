/*
 * Answers questions about the build from the settings record, the screen and run-time overrides.
 * Instance and GetdeviceType compute their result on first use and keep it in static members that
 * the other methods share. Server addresses pass through ResolveServerSetting, which fills in the
 * base chosen by ServerBase. GetPatcherUrl joins these parts and also needs the platform object
 * that QmApplication::Start picks, with a fallback when it is not there yet.
 */
#include "framework/bootstrap/QmSettingAppInfomation.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "framework/bootstrap/QmApplication.h"
#include "platform/DeviceFlags.h"
#include "platform/Platform.h"

namespace {

QmProjectAppSettings LoadRecord() {
  QmProjectAppSettings settings;
  const std::string name = QmSettingAppInfomation::kRecordName;
  auto text = engine::Resources::Load<engine::TextAsset>(name);
  if (!text) {
    engine::Log::Error("[Error] The settings record " + name + " is missing; using the defaults");
    return settings;
  }
  std::vector<std::string> errors;
  if (!QmProjectAppSettings::FromJsonText(text->text, settings, errors)) {
    // A false result comes with exactly one error, the reason, so front() has something to return.
    engine::Log::Error("[Error] The settings record " + name + " is " + errors.front() +
                       "; using the defaults");
    return QmProjectAppSettings{};
  }
  for (const auto& e : errors)
    engine::Log::Error("[Error] The settings record " + name + ": " + e + " (default kept)");
  return settings;
}

}  // namespace

const QmProjectAppSettings& QmSettingAppInfomation::Instance() {
  // A failed load is kept too: the defaults then stay in use and the record is not tried again.
  if (!appSettings) appSettings = LoadRecord();
  return *appSettings;
}

DeviceType QmSettingAppInfomation::GetdeviceType() {
  if (deviceType != DeviceType::Unknown) return deviceType;
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  const double longer = std::max(w, h);
  // At least 1, so a screen reporting zero size does not cause a division by zero.
  const double shorter = std::max(1, std::min(w, h));
  // A tablet needs a current width above 1000 and a squarish shape. 1920x1200 has ratio 1.6 and is
  // a tablet; 1920x1080 has about 1.78 and is a phone. Width here is not the longer side, so
  // 800x1280 is a phone although its ratio is also 1.6.
  deviceType = w > 1000 && longer / shorter < 1.6161617 ? DeviceType::Tablet : DeviceType::Phone;
  return deviceType;
}

std::string QmSettingAppInfomation::GetAppId() {
  const auto& s = Instance();
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return s.appId_appstore;
  return s.AndroidPlatform == AndroidPlatform::Amazon ? s.appId_amazon : s.appId_googlemarket;
}

std::string QmSettingAppInfomation::GetstoreId() {
  const auto& s = Instance();
  return s.AndroidPlatform == AndroidPlatform::Amazon ? s.storeId_amazon : s.storeId_googlemarket;
}

AndroidPlatform QmSettingAppInfomation::GetCurrentAndroidPlatform() {
  return Instance().AndroidPlatform;
}

// Without a platform object, or when asking it throws a standard exception, the test base is used,
// so the caller still gets an address. With the default settings, app id "x" and a phone, that is
// the server base plus "/version/x_phone".
std::string QmSettingAppInfomation::GetPatcherUrl() {
  std::string base;
  try {
    IQmApplication* app = QmApplication::Instance()->application();
    if (!app) throw std::runtime_error("the platform application is not chosen yet");
    base = GetPatcherBase(app->IsTestMode());
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("QmApplication exception : ") + e.what());
    base = GetPatcherBase(true);
  }
  patcherUrl =
      base + "/" + GetAppId() + "_" + (GetdeviceType() == DeviceType::Tablet ? "tablet" : "phone");
  return patcherUrl;
}

// Tries the sources in order and takes the first usable one. A device or environment value that
// fails the check is logged and the next source gets its turn.
std::string QmSettingAppInfomation::ServerBase() {
  auto usable = [](const std::string& base, const char* from) {
    if (platform::IsServerBase(base)) return true;
    engine::Log::Error("[Error] Ignoring the server base from " + std::string(from) + ": '" + base +
                       "' is not an http or https address");
    return false;
  };
  // Settings put their own slash after the placeholder, as in "{{server}}/version", so a base
  // ending in "/" would double it.
  auto trimmed = [](std::string base) {
    while (base.ends_with('/')) base.pop_back();
    return base;
  };
  if (auto* p = platform::Platform::Find()) {
    const auto& extra = p->device().extra;
    if (auto it = extra.find("serverBase"); it != extra.end() && usable(it->second, "the device"))
      return trimmed(it->second);
  }
  if (const char* env = std::getenv(kServerBaseVariable);
      env && *env && usable(env, kServerBaseVariable))
    return trimmed(env);
  return trimmed(Instance().serverBase);
}

std::string QmSettingAppInfomation::ResolveServerSetting(const std::string& value) {
  const std::string placeholder = kServerPlaceholder;
  std::string out = value;
  for (size_t at = out.find(placeholder); at != std::string::npos;) {
    const std::string base = ServerBase();
    out.replace(at, placeholder.size(), base);
    // The search goes on behind the inserted text. With a base of 20 characters put at 0, it
    // resumes at 20, so a base that itself contains the placeholder is not expanded again and the
    // loop ends.
    at = out.find(placeholder, at + base.size());
  }
  return out;
}

std::string QmSettingAppInfomation::GetPatcherBase(bool testServer) {
  const auto& s = Instance();
  return ResolveServerSetting(testServer ? s.patcherTestBaseUrl : s.patcherBaseUrl);
}

std::string QmSettingAppInfomation::GetLogServerUrl() {
  return ResolveServerSetting(Instance().logServerUrl);
}

std::string QmSettingAppInfomation::GetPushServerUrl() {
  return ResolveServerSetting(Instance().pushServerUrl);
}

std::string QmSettingAppInfomation::GetReachabilityAddress() {
  // Checks for an engine first, so the address can also be asked for when none is current; the
  // environment or the record then decides.
  if (engine::Engine::HasCurrent()) {
    const auto& extra = platform::Platform::Get().device().extra;
    if (auto it = extra.find("reachabilityHost"); it != extra.end() && !it->second.empty())
      return it->second;
  }
  if (const char* env = std::getenv(kReachabilityVariable); env && *env) return env;
  return ResolveServerSetting(Instance().reachabilityHost);
}

std::string QmSettingAppInfomation::GetReachabilityHost() {
  std::string host = GetReachabilityAddress();
  if (auto scheme = host.find("://"); scheme != std::string::npos) host = host.substr(scheme + 3);
  host = host.substr(0, host.find_first_of("/?#"));
  // The colons inside the brackets are part of the address, so the cut is made at "]": "[::1]:80"
  // gives "[::1]".
  if (host.starts_with('[')) return host.substr(0, host.find(']') + 1);  // an IPv6 literal
  return host.substr(0, host.find(':'));
}
