#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "platform/DialogLayout.h"
#include "platform/INativeDialogPlugin.h"

namespace platform {

class DialogOverlayView;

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
//
// It is drawn over everything, the screen fade included, and while one is open it takes all
// pointer and key input before the game sees it (the engine input's capture hook): a tap on a
// button (down and up on the same button) presses it in the platform's step at the start of the
// frame that delivers the release; anything else does nothing. A gesture that began in the game
// before the dialog came ends there as a release on nothing, so nothing stays pressed and nothing
// is clicked. Like the dialogs a phone shows for forced updates and lost connections, these are not
// cancelable: the back key is taken and does nothing.
class DialogOverlay : public INativeDialogPlugin, public engine::EngineSystem {
 public:
  explicit DialogOverlay(engine::Engine& engine);
  ~DialogOverlay() override;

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

  // Where the top dialog and its buttons are on the screen now (the engine's screen size), as
  // they are drawn; null when no dialog is open.
  const DialogLayout* layout();
  // An open dialog's layout on an output of the given size.
  const DialogLayout* LayoutOf(const NativeDialog& dialog, int width, int height);
  // The top dialog's button held by the pointer that went down on it, while the pointer is
  // over it, and the one under the mouse; -1 for none.
  int pressedButton() const;
  int hoveredButton() const;

  // Presses what the frame's taps completed.
  void BeginFrame() override;

 private:
  struct Capture;
  struct Held {
    int pointer;
    uint64_t dialog;
    int button;
    bool over;
  };
  struct Target {  // a button of a dialog
    uint64_t dialog;
    int button;
  };

  void Open(NativeDialog d);
  bool CapturePointer(engine::PointerEventRecord& e);
  bool CaptureKey(engine::KeyCode k, bool down);
  void Track(const engine::PointerEventRecord& e);

  engine::Engine& engine_;
  std::vector<NativeDialog> open_;
  uint64_t nextId_ = 1;
  std::map<uint64_t, DialogLayout> layouts_;  // by dialog id, for the last size asked
  std::set<int> dialogPointers_;              // pointers whose gesture began on a dialog
  std::set<int> gamePointers_;                // pointers the game holds down
  std::set<engine::KeyCode> gameKeys_;
  std::optional<Held> held_;
  Target hover_{0, -1};
  std::vector<Target> taps_;  // completed taps, pressed in BeginFrame
  std::shared_ptr<DialogOverlayView> view_;
};

}  // namespace platform
