#pragma once
#include <string>

namespace platform {

// The toast plug-in: a short message over the game that goes away by itself.
class IToastPlugin {
 public:
  virtual ~IToastPlugin() = default;
  // Safe from any thread: the toast is made on the UI thread.
  virtual void Show(const std::string& text, bool isLong) = 0;
  // Cancels the toast showing now, if any.
  virtual void Cancel() = 0;
};

}  // namespace platform
