#pragma once
#include <optional>
#include <string>

#include "foundation/ApplicationExtension.h"
#include "foundation/Singleton.h"
#include "platform/IActivity.h"

// The Android side of the app: the back key (back through the scenes, and on the main menu a
// second press within two seconds to leave) and the toast that asks for that second press.
class AndroidApplication : public Singleton<AndroidApplication>,
                           public ApplicationExtension::IApplication {
 public:
  static constexpr float kExitWindow = 2.0f;  // seconds of game time for the second press

  void Awake() override;
  void Update() override;

  bool IsExit() const { return isExit; }
  // The text of the last toast made, or none.
  const std::optional<std::string>& LastToast() const { return toast; }

 private:
  void OnBackKey();
  void OnApplicationExit();
  void ShowExitToast();
  void ShowToast(const std::string& message);
  void CancelToast();
  void ResetExitState();

  // The engine's current activity (the platform owns it) and its application context.
  platform::IActivity* currentActivity = nullptr;
  platform::ApplicationContext context;
  std::optional<std::string> toast;  // written on the UI thread
  bool isExit = false;
};
