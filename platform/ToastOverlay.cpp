/*
 * Queues toasts and ages the one on screen. Show and Cancel only post tasks, so the queue changes
 * when the UI thread's tasks are drained or when BeginFrame ends a toast. ShowNow starts a toast
 * or puts it behind the current one, and Next brings up the following one. The view reads opacity
 * and LayoutAt to draw.
 */
#include "platform/ToastOverlay.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/render/RenderSystem.h"
#include "platform/Platform.h"
#include "platform/ToastOverlayView.h"

namespace platform {

ToastOverlay::ToastOverlay(engine::Engine& engine, UiThreadQueue& uiThread)
    : engine_(engine), uiThread_(uiThread) {
  // Drawn after the passes already there: the frame, its screen fade and the native dialogs
  // (the platform makes its dialog overlay first).
  if (auto* render = engine_.GetSystem<engine::RenderSystem>()) {
    view_ = std::make_shared<ToastOverlayView>(*this);
    render->AddPass(view_);
  }
}

ToastOverlay::~ToastOverlay() {
  // The render system was given the view too and may keep it longer, so its pointer back here must
  // be cleared.
  if (view_) view_->Detach();
}

void ToastOverlay::Show(const std::string& text, bool isLong) {
  Toast t{text, isLong, isLong ? kLongSeconds : kShortSeconds};
  // A weak reference, so a task still queued when the overlay is destroyed does nothing.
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
  // LayoutAt compares only the size, not the text, so a layout kept here would be reused for the
  // next toast.
  layout_.reset();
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

float ToastOverlay::opacity() const {
  if (!current_) return 0;
  const double total = current_->isLong ? kLongSeconds : kShortSeconds;
  const double shown = total - current_->remaining;
  // The smaller of the two ramps wins. A short toast 0.075 s old gives 0.075 / 0.15 = 0.5; with
  // 0.05 s left it gives 0.05 / 0.2 = 0.25.
  return static_cast<float>(std::clamp(
      std::min(shown / kFadeInSeconds, current_->remaining / kFadeOutSeconds), 0.0, 1.0));
}

const ToastLayout* ToastOverlay::LayoutAt(int width, int height) {
  if (!current_) return nullptr;
  if (layout_ && layout_->screenWidth == width && layout_->screenHeight == height) return &*layout_;
  auto* render = engine_.GetSystem<engine::RenderSystem>();
  if (!render) return nullptr;
  const auto& device = Platform::Get().device();
  layout_ =
      ToastLayout::Compute(render->fonts(), OverlayText::FamilyFor(device.language, device.country),
                           current_->text, width, height);
  return &*layout_;
}

const ToastLayout* ToastOverlay::layout() {
  const auto& device = engine_.device();
  return LayoutAt(device.screenWidth, device.screenHeight);
}

}  // namespace platform
