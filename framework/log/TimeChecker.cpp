/*
 * Turns the engine's real-time clock into foreground time by subtracting the finished pauses. The
 * first Instance() call creates an object that outlives scene changes and sends the time left by
 * the run before, ahead of anything that could overwrite the key. After that, losing focus or
 * quitting stores the running total.
 */
#include "framework/log/TimeChecker.h"

#include <charconv>
#include <cmath>
#include <numeric>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "framework/log/QmLogSender.h"

PD_COMPONENT(TimeChecker);

TimeChecker* TimeChecker::Instance() {
  if (auto* existing = instance_.get()) return existing;
  auto* obj = engine::GameObject::Create("TimeChecker");
  engine::Object::DontDestroyOnLoad(obj);
  auto* checker = obj->AddComponent<TimeChecker>();
  instance_ = checker;
  checker->SendPreviousLog();
  return checker;
}

void TimeChecker::SendPreviousLog() {
  float last = engine::Prefs::GetFloat(storeKey, 0);
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, last).ptr;
  engine::Log::Info("last tts : " + std::string(text, end));
  if (last > 1.0f) {
    nlohmann::ordered_json data = {{"stime", static_cast<int32_t>(std::trunc(last))}};
    StartRoutine(QmLogSender::SendEventLog("tts", data), "TimeChecker.SendPreviousLog");
    engine::Prefs::SetFloat(storeKey, 0);
    engine::Prefs::Save();
  }
}

void TimeChecker::StoreForegroundTime(double now) {
  double paused = std::accumulate(pausedTimes.begin(), pausedTimes.end(), 0.0);
  engine::Prefs::SetFloat(storeKey, static_cast<float>(now - paused));
  engine::Prefs::Save();
}

void TimeChecker::OnApplicationFocus(bool focus) {
  double now = engine::Time::realtimeSinceStartup();
  if (!focus) {
    hasFocus_ = false;
    lastPausedTime = now;
    StoreForegroundTime(now);
  } else {
    hasFocus_ = true;
    // Focus lost at 60 and regained at 90 adds 30, so a loss at 100 stores 70.
    if (lastPausedTime > 0) pausedTimes.push_back(now - lastPausedTime);
  }
}

void TimeChecker::OnApplicationQuit() {
  // Without focus the current pause is not in pausedTimes yet, and storing now would count it as
  // foreground time.
  if (hasFocus_) StoreForegroundTime(engine::Time::realtimeSinceStartup());
}
