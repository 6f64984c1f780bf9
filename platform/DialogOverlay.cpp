/*
 * Keeps the open dialogs as a stack and stands between input and the game while one is up.
 * CapturePointer and CaptureKey, hooked into the engine's input, decide who gets an event, and
 * Track turns a press and release on one button into a queued tap. BeginFrame carries out the taps
 * through PressAt, which closes the dialog and runs its callback. The overlay remembers which
 * pointers and keys went down in the game, so that a dialog opening midway does not leave them
 * held there.
 */
#include "platform/DialogOverlay.h"

#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/render/RenderSystem.h"
#include "platform/DialogOverlayView.h"
#include "platform/Platform.h"

namespace platform {
namespace {

// Where a cut-short press is released: off every target, so it clicks nothing.
constexpr engine::Vec2 kNowhere{-1e6f, -1e6f};

}  // namespace

// The input hook, recognisable so that only this overlay's own is removed.
struct DialogOverlay::Capture {
  DialogOverlay* self;
  bool operator()(engine::PointerEventRecord& e) const { return self->CapturePointer(e); }
  bool operator()(engine::KeyCode k, bool down) const { return self->CaptureKey(k, down); }
};

DialogOverlay::DialogOverlay(engine::Engine& engine) : engine_(engine) {
  auto& input = engine_.input();
  input.capturePointer = Capture{this};
  input.captureKey = Capture{this};
  // Drawn after the render system's own passes, the screen fade's included. The platform is
  // made outside the render system's walk of its passes (Platform::Install).
  if (auto* render = engine_.GetSystem<engine::RenderSystem>()) {
    view_ = std::make_shared<DialogOverlayView>(*this);
    render->AddPass(view_);
  }
}

DialogOverlay::~DialogOverlay() {
  auto& input = engine_.input();
  auto ours = [this](const auto& hook) {
    // target gives null when the hook holds something else, and comparing self spares the hook of
    // another overlay.
    const Capture* c = hook.template target<Capture>();
    return c && c->self == this;
  };
  if (ours(input.capturePointer)) input.capturePointer = nullptr;
  if (ours(input.captureKey)) input.captureKey = nullptr;
  // The render system was handed this shared view and may keep it longer than the overlay lives.
  if (view_) view_->Detach();
}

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
  // The id, not the place in the stack, names a dialog for held presses, taps and cached layouts,
  // so that none of them lands on another dialog that has come to the top.
  d.id = nextId_++;
  nlohmann::json labels = nlohmann::json::array();
  for (auto& b : d.buttons) labels.push_back(b.label);
  engine::Trace::Emit("dialog", {{"title", d.title}, {"message", d.message}, {"buttons", labels}});
  open_.push_back(std::move(d));
}

bool DialogOverlay::Press(std::string_view label) {
  if (open_.empty()) return false;
  const auto& buttons = open_.back().buttons;
  // Compares with the label as given, not with the capitals shown, and takes the first match.
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].label == label) return PressAt(i);
  return false;
}

bool DialogOverlay::PressAt(size_t index) {
  if (open_.empty() || index >= open_.back().buttons.size()) return false;
  // Taken off the stack before the callback runs, since a callback may open another dialog and
  // change open_. The local object keeps the callback alive meanwhile.
  NativeDialog closed = std::move(open_.back());
  open_.pop_back();
  layouts_.erase(closed.id);
  engine::Log::Info("[Debug] dialog \"" + closed.title + "\": " + closed.buttons[index].label);
  if (auto& fn = closed.buttons[index].onPress) engine_.Guard(fn);
  return true;
}

const DialogLayout* DialogOverlay::LayoutOf(const NativeDialog& dialog, int width, int height) {
  // A layout is reused until the screen size changes. The returned pointer leads into layouts_, so
  // it must not be used once the dialog has closed.
  auto it = layouts_.find(dialog.id);
  if (it != layouts_.end() && it->second.screenWidth == width && it->second.screenHeight == height)
    return &it->second;
  auto* render = engine_.GetSystem<engine::RenderSystem>();
  if (!render) return nullptr;
  const auto& device = Platform::Get().device();
  DialogLayout l = DialogLayout::Compute(render->fonts(),
                                         OverlayText::FamilyFor(device.language, device.country),
                                         dialog, width, height);
  return &(layouts_[dialog.id] = std::move(l));
}

const DialogLayout* DialogOverlay::layout() {
  const NativeDialog* t = top();
  if (!t) return nullptr;
  const auto& device = engine_.device();
  return LayoutOf(*t, device.screenWidth, device.screenHeight);
}

int DialogOverlay::pressedButton() const {
  const NativeDialog* t = top();
  return t && held_ && held_->over && held_->dialog == t->id ? held_->button : -1;
}

int DialogOverlay::hoveredButton() const {
  // The mouse may not have moved since another dialog closed, so a hover noted for that one does
  // not count.
  const NativeDialog* t = top();
  return t && hover_.dialog == t->id ? hover_.button : -1;
}

bool DialogOverlay::CapturePointer(engine::PointerEventRecord& e) {
  using Type = engine::PointerEventRecord::Type;
  const int id = e.pointerId;
  if (dialogPointers_.count(id)) {  // a gesture begun on a dialog ends there
    Track(e);
    if (e.type == Type::Up) dialogPointers_.erase(id);
    return true;
  }
  if (open_.empty()) {
    if (e.type == Type::Down) gamePointers_.insert(id);
    if (e.type == Type::Up) gamePointers_.erase(id);
    return false;
  }
  // This press went to the game before the dialog opened. Moves are withheld, and the release is
  // passed on with its position changed, so the game can end the gesture without a click.
  if (gamePointers_.count(id) && e.type != Type::Down) {
    if (e.type == Type::Move) return true;
    gamePointers_.erase(id);
    e.position = kNowhere;
    return false;
  }
  if (e.type == Type::Down) {
    gamePointers_.erase(id);  // a release the game never got is not coming
    dialogPointers_.insert(id);
  }
  Track(e);
  return true;
}

void DialogOverlay::Track(const engine::PointerEventRecord& e) {
  using Type = engine::PointerEventRecord::Type;
  const NativeDialog* t = top();
  const DialogLayout* l = layout();
  const int at = l ? l->ButtonAt(e.position) : -1;
  if (e.pointerId < 0) hover_ = {t ? t->id : 0, at};  // the mouse hovers; fingers do not
  switch (e.type) {
    case Type::Down:
      // The first pointer to land on a button holds it; presses by others are ignored until it
      // lifts.
      if (!held_ && t && at >= 0) held_ = Held{e.pointerId, t->id, at, true};
      break;
    case Type::Move:
      if (held_ && held_->pointer == e.pointerId)
        held_->over = t && t->id == held_->dialog && at == held_->button;
      break;
    case Type::Up:
      if (held_ && held_->pointer == e.pointerId) {
        // Released on another button, off the buttons or with another dialog on top, the press
        // comes to nothing.
        if (t && t->id == held_->dialog && at == held_->button)
          taps_.push_back({held_->dialog, held_->button});
        held_.reset();
      }
      break;
  }
}

bool DialogOverlay::CaptureKey(engine::KeyCode k, bool down) {
  if (down) {
    if (!open_.empty()) return true;
    gameKeys_.insert(k);
    return false;
  }
  // A key the game holds is let up, so it is not left held.
  if (gameKeys_.erase(k)) return false;
  return !open_.empty();
}

void DialogOverlay::BeginFrame() {
  // The presses wait for this point: a callback may do anything, input included.
  auto taps = std::move(taps_);
  // A moved-from vector has unspecified contents, so it is emptied outright. Taps that come in
  // while callbacks run wait for the next call.
  taps_.clear();
  // The top dialog is looked up again for each tap, because an earlier one may have closed it or
  // opened another above it: of two taps on the same dialog, the second does nothing.
  for (const Target& tap : taps)
    if (const NativeDialog* t = top(); t && t->id == tap.dialog)
      PressAt(static_cast<size_t>(tap.button));
}

}  // namespace platform
