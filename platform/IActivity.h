#pragma once
#include <functional>
#include <string>

namespace platform {

// What getApplicationContext() stands for here: enough to name the app to device-side code.
struct ApplicationContext {
  std::string packageName;
};

// The activity's current intent; only its data matters to the game.
struct Intent {
  std::string dataString;  // getDataString(): the link the app was opened with, or empty
};

// The engine's current activity.
class IActivity {
 public:
  virtual ~IActivity() = default;
  virtual Intent GetIntent() = 0;
  virtual ApplicationContext GetApplicationContext() = 0;
  // Posts a task to the UI thread and returns at once (runOnUiThread). Safe from any thread.
  virtual void RunOnUiThread(std::function<void()> task) = 0;
};

}  // namespace platform
