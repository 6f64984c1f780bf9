#pragma once
#include <functional>
#include <string>

namespace platform {

// The native dialog package: a modal alert with one or two buttons.
class INativeDialogPlugin {
 public:
  virtual ~INativeDialogPlugin() = default;
  virtual void ShowDialog(const std::string& title, const std::string& message,
                          const std::string& okText, std::function<void()> onOk) = 0;
  virtual void ShowDialog(const std::string& title, const std::string& message,
                          const std::string& okText, const std::string& cancelText,
                          std::function<void()> onOk, std::function<void()> onCancel) = 0;
};

}  // namespace platform
