#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "platform/INativeDialogPlugin.h"

namespace platform {

struct NativeDialog {
  struct Button {
    std::string label;
    std::function<void()> onPress;
  };
  uint64_t id = 0;
  std::string title;
  std::string message;
  std::vector<Button> buttons;  // OK first, then cancel
};

// The desktop native dialog: an in-game modal overlay. Dialogs stack, the newest on top, and
// only the top one takes a press; pressing a button closes its dialog, then runs the button's
// callback.
class DialogOverlay : public INativeDialogPlugin {
 public:
  explicit DialogOverlay(engine::Engine& engine) : engine_(engine) {}

  void ShowDialog(const std::string& title, const std::string& message, const std::string& okText,
                  std::function<void()> onOk) override;
  void ShowDialog(const std::string& title, const std::string& message, const std::string& okText,
                  const std::string& cancelText, std::function<void()> onOk,
                  std::function<void()> onCancel) override;

  const std::vector<NativeDialog>& open() const { return open_; }
  const NativeDialog* top() const { return open_.empty() ? nullptr : &open_.back(); }

  // Presses the first button of the top dialog with that label. False when there is none.
  bool Press(std::string_view label);
  bool PressAt(size_t index);

 private:
  void Open(NativeDialog d);

  engine::Engine& engine_;
  std::vector<NativeDialog> open_;
  uint64_t nextId_ = 1;
};

}  // namespace platform
