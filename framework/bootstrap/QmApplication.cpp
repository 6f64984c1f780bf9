/*
 * Brings the framework up in stages. InitApplication installs the platform on the current engine
 * and then fetches the root instance. Start later chooses the Android or editor object and reports
 * the start through ReportAppStart, which passes events to SendUsageLog. Prefs hold a first-open
 * marker, so the "ubid" event is skipped in later runs. InitSDK is separate and runs the installed
 * account hook, logging standard exceptions.
 */
#include "framework/bootstrap/QmApplication.h"

#include "framework/log/QmLogSender.h"

#include <ctime>
#include <exception>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/bootstrap/QmAndroidApplication.h"
#include "framework/bootstrap/QmEditorApplication.h"
#include "platform/Platform.h"

PD_COMPONENT(QmApplication);

namespace {

std::string LocalTimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The format yields 4+2+2+2+2+2 = 14 digits, which with the closing null takes 15 of the 16
  // bytes.
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &local);
  return buf;
}

}  // namespace

void QmApplication::InitApplication() {
  // The platform joins the engine here, before the frame walks the engine's systems.
  platform::Platform::Install(engine::Engine::Current());
  QmApplication* app = Instance();
  engine::Log::Info(app->gameObject()->name() + " is init.");
}

void QmApplication::InitSDK() {
  // Calling an empty std::function would throw, so a build without the hook logs a line and
  // carries on.
  if (!accountSetUp) {
    engine::Log::Info("[Debug] InitSDK: no account service in this build");
    return;
  }
  try {
    accountSetUp();
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("[Exception] ") + e.what());
  }
}

// The stored reference is typed as a component, so this casts across to the interface. The result
// can be null, and GetPatcherUrl checks for that.
IQmApplication* QmApplication::application() const {
  return dynamic_cast<IQmApplication*>(application_.get());
}

void QmApplication::Start() {
  if (engine::Application::platform() == engine::RuntimePlatform::Android)
    application_ = engine::Ref<engine::Component>(QmAndroidApplication::Instance());
  else
    application_ = engine::Ref<engine::Component>(QmEditorApplication::Instance());
  engine::Log::Info("[Debug] application init");
  ReportAppStart();
}

void QmApplication::ReportAppStart() {
  try {
    SendUsageLog("start_app", true);
    if (engine::Prefs::GetInt(kFirstOpenKey, 0) != 0) return;
    SendUsageLog("ubid", false);
    // The marker is saved before the time is written, so a failure while storing the time does not
    // bring the "ubid" event back next run.
    engine::Prefs::SetInt(kFirstOpenKey, 1);
    engine::Prefs::Save();
    engine::Prefs::SetString(kFirstOpenTimeKey, LocalTimeStamp());
    engine::Prefs::Save();
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("[Debug] ") + e.what());
  }
}

void QmApplication::SendUsageLog(const std::string& eventName, bool withEmptyMap) {
  engine::Log::Info("[Debug] usage log \"" + eventName + "\"" + (withEmptyMap ? " {}" : ""));
  StartRoutine(
      QmLogSender::SendEventLog(
          eventName, withEmptyMap ? std::optional(nlohmann::ordered_json::object()) : std::nullopt),
      "SendEventLog");
}
