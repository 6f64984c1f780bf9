#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class KeyCode { None, Escape, Return, Space, Backspace, Tab, F11, F12, Left, Right, Up, Down };

struct PointerEventRecord {
  enum class Type { Down, Up, Move } type;
  Vec2 position;
  int button = 0;
  int pointerId = -1;  // -1: the mouse; 0 and up: touch fingers
};

// Per-frame key and pointer state. Platform input and scripted input both feed it through
// the Queue* calls; queued events take effect at the start of the next frame.
class Input {
 public:
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool GetKey(KeyCode k);

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vec2 mousePosition();  // window pixels, origin at the top left

  static void QueueKey(KeyCode k, bool down);
  static void QueuePointer(Vec2 pos, int button, bool down);
  static void QueuePointerMove(Vec2 pos);
  // A touch contact; finger 0 also drives the mouse state, as a phone reports it.
  static void QueueTouch(int finger, PointerEventRecord::Type type, Vec2 pos);
  // Typed text (UTF-8, as the window's text input delivers it).
  static void QueueText(const std::string& utf8);
  // The text typed for this frame, in order.
  static const std::string& inputString();
};

// The engine's input state for one frame.
struct InputState {
  std::set<KeyCode> held, down, up;
  bool mouseHeld = false, mouseDown = false, mouseUp = false;
  Vec2 mouse{};
  std::vector<std::pair<KeyCode, bool>> queuedKeys;
  std::vector<PointerEventRecord> queuedPointer;
  std::vector<PointerEventRecord> framePointer;  // this frame's pointer events, in order
  std::string queuedText;
  std::string frameText;  // this frame's typed text

  // A layer above the game (a native dialog) may take input before the game sees it: each
  // queued event is offered as the frame starts, in order. A taken event changes none of the
  // state above and is not in framePointer. A pointer event let through may have been
  // rewritten (a release moved off every target cancels a press the layer cut short). One
  // layer at a time; it must not queue input from these calls. Unset, everything goes through.
  std::function<bool(KeyCode, bool down)> captureKey;
  std::function<bool(PointerEventRecord&)> capturePointer;

  void BeginFrame();
};

}  // namespace engine
