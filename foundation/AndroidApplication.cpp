/*
 * Turns the back key into one action chosen by the active scene's name: an exit request, closing a
 * popup, or a change to the main scene. Leaving takes two requests: the first shows a toast, sets
 * isExit and schedules its reset, and a second one before that reset quits. Toast work is posted
 * to the activity's UI thread.
 */
#include "foundation/AndroidApplication.h"

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "foundation/AwardSceneLink.h"
#include "foundation/LoadingSceneManager.h"
#include "foundation/MainMenuLink.h"
#include "foundation/SettingsPopupLink.h"
#include "platform/Platform.h"

PD_COMPONENT(AndroidApplication);

void AndroidApplication::Awake() {
  currentActivity = &platform::Platform::Get().activity();
  context = currentActivity->GetApplicationContext();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void AndroidApplication::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackKey();
}

void AndroidApplication::OnBackKey() {
  engine::Scene* active = engine::Scenes::GetActiveScene();
  // With no active scene the name is empty, matches none of the cases below and ends in the load
  // of MainScene.
  const std::string scene = active ? active->name() : std::string();
  auto& engine = engine::Engine::Current();

  // An open parental gate ("kidsLock") takes the back key for itself: it closes, nothing else.
  if (auto* gate = engine::GameObject::Find("kidsLock"); gate && gate->activeInHierarchy()) return;

  // The start-up scenes lead only forwards: back there asks to quit, and never skips the patch
  // check or the terms on the way to the menu.
  if (scene == "IntroScene" || scene == "PolicyScene") {
    OnApplicationExit();
    return;
  }
  if (scene == "MainScene") {
    // A settings popup found here uses up the press, so neither the skip request nor the exit
    // state changes.
    if (auto* popup = engine.FindObjectOfType<SettingsPopupLink>()) {
      popup->ClosePopup();
      return;
    }
    // A press before the panel is up only leaves this request; the exit question waits until
    // IsShowMain is true.
    MainMenuLink::skipVideo = true;
    // A menu without its manager (the stand-in menu) has nothing but its panel.
    auto* menu = engine.FindObjectOfType<MainMenuLink>();
    if (!menu || menu->IsShowMain()) OnApplicationExit();
    return;
  }
  if (scene == "AwardScene" && AwardSceneLink::isShownPopup) {
    AwardSceneLink::isShownPopup = false;
    return;
  }
  // Pressing back again while the loading scene is present starts nothing, because LoadScene drops
  // such requests.
  LoadingSceneManager::LoadScene("MainScene", engine::LoadSceneMode::Additive);
}

void AndroidApplication::OnApplicationExit() {
  // With a window of 2 seconds, a first press at 10.0 arms the exit and one at 11.5 quits, while
  // one at 12.5 comes after the reset and only shows the toast again.
  if (IsInvoking("ResetExitState") || isExit) {
    CancelToast();
    engine::Application::Quit();
    return;
  }
  ShowExitToast();
  Invoke(
      "ResetExitState", [this] { ResetExitState(); }, kExitWindow);
}

void AndroidApplication::ShowExitToast() {
  ShowToast(platform::Platform::Get().localization().Text("exit"));
  isExit = true;
}

void AndroidApplication::ShowToast(const std::string& message) {
  if (!currentActivity) return;
  // The posted call may run after this object is gone, so it holds a Ref and checks it instead of
  // capturing this.
  engine::Ref<AndroidApplication> self(this);
  currentActivity->RunOnUiThread([self, message] {
    auto* app = self.get();
    if (!app) return;
    app->toast = message;
    platform::Platform::Get().toasts().Show(message, false);
  });
}

void AndroidApplication::CancelToast() {
  if (!currentActivity) return;
  engine::Ref<AndroidApplication> self(this);
  currentActivity->RunOnUiThread([self] {
    auto* app = self.get();
    if (app && app->toast) platform::Platform::Get().toasts().Cancel();
  });
}

void AndroidApplication::ResetExitState() {
  isExit = false;
}
