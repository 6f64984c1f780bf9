/*
 * Settles which copy of the object lives on, applies the launch-wide screen settings and reports
 * the stored completion count. Awake has to mark a duplicate before Start runs, because Start
 * relies on that mark to leave the settings alone.
 */
#include "foundation/ApplicationExtension.h"

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/SettingsStore.h"
#include "foundation/AnalyticsLink.h"
#include "foundation/AndroidApplication.h"

PD_COMPONENT(ApplicationExtension);

void ApplicationExtension::Awake() {
  if (_instance && _instance.get() != this) {
    // The one from the start-up scene is already running; this copy came with a later scene.
    duplicate = true;
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
    return;
  }
  _instance = this;
  AndroidApplication::Instance();
  engine::Object::DontDestroyOnLoad(gameObject());
  ReportCompletedGames();
}

void ApplicationExtension::Start() {
  if (duplicate) return;
  engine::Application::SetTargetFrameRate(frameRate);
  engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

// Sends the count before zeroing it, so 3 finished games go out as 3 and are not counted again at
// the next launch. Without the key no event is sent.
void ApplicationExtension::ReportCompletedGames() {
  const char* key = "game_complete_count";
  if (!engine::Prefs::HasKey(key)) return;
  const int n = engine::Prefs::GetInt(key);
  AnalyticsLink::SendEventLog(key, AnalyticsLink::Params{{"complete", n}});
  engine::Prefs::SetInt(key, 0);
  engine::Prefs::Save();
}
