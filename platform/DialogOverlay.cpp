#include "platform/DialogOverlay.h"

#include "engine/Log.h"
#include "engine/Trace.h"

namespace platform {

void DialogOverlay::ShowDialog(const std::string& title, const std::string& message,
                               const std::string& okText, std::function<void()> onOk) {
  Open({0, title, message, {{okText, std::move(onOk)}}});
}

void DialogOverlay::ShowDialog(const std::string& title, const std::string& message,
                               const std::string& okText, const std::string& cancelText,
                               std::function<void()> onOk, std::function<void()> onCancel) {
  Open({0, title, message, {{okText, std::move(onOk)}, {cancelText, std::move(onCancel)}}});
}

void DialogOverlay::Open(NativeDialog d) {
  d.id = nextId_++;
  nlohmann::json labels = nlohmann::json::array();
  for (auto& b : d.buttons) labels.push_back(b.label);
  engine::Trace::Emit("dialog", {{"title", d.title}, {"message", d.message}, {"buttons", labels}});
  open_.push_back(std::move(d));
}

bool DialogOverlay::Press(std::string_view label) {
  if (open_.empty()) return false;
  const auto& buttons = open_.back().buttons;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].label == label) return PressAt(i);
  return false;
}

bool DialogOverlay::PressAt(size_t index) {
  if (open_.empty() || index >= open_.back().buttons.size()) return false;
  NativeDialog closed = std::move(open_.back());
  open_.pop_back();
  engine::Log::Info("[Debug] dialog \"" + closed.title + "\": " + closed.buttons[index].label);
  if (auto& fn = closed.buttons[index].onPress) engine_.Guard(fn);
  return true;
}

}  // namespace platform
