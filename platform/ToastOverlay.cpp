#include "platform/ToastOverlay.h"

#include "engine/Log.h"
#include "engine/Trace.h"

namespace platform {

ToastOverlay::ToastOverlay(engine::Engine& engine, UiThreadQueue& uiThread)
    : engine_(engine), uiThread_(uiThread) {}

void ToastOverlay::Show(const std::string& text, bool isLong) {
  Toast t{text, isLong, isLong ? kLongSeconds : kShortSeconds};
  uiThread_.Post([self = weak_from_this(), t] {
    if (auto toast = self.lock()) toast->ShowNow(t);
  });
}

void ToastOverlay::Cancel() {
  uiThread_.Post([self = weak_from_this()] {
    if (auto toast = self.lock(); toast && toast->current_) toast->Next();
  });
}

void ToastOverlay::ShowNow(Toast t) {
  if (current_) {
    waiting_.push_back(std::move(t));
    return;
  }
  current_ = std::move(t);
  engine::Trace::Emit("toast", {{"text", current_->text}, {"long", current_->isLong}});
  engine::Log::Info("[Debug] toast: " + current_->text);
}

void ToastOverlay::Next() {
  current_.reset();
  if (waiting_.empty()) return;
  Toast t = std::move(waiting_.front());
  waiting_.pop_front();
  ShowNow(std::move(t));
}

void ToastOverlay::BeginFrame() {
  if (!current_) return;
  current_->remaining -= engine_.time().unscaledDeltaTime;
  if (current_->remaining <= 1e-9) Next();
}

}  // namespace platform
