/*
 * Collects queued input and turns it into the state that game code reads during one frame. The
 * Queue calls only append; BeginFrame clears the previous frame's edges, replays the queues in
 * order and empties them. The getters then read the engine's single InputState, so their answers
 * stay the same until the next BeginFrame.
 */
#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

void InputState::BeginFrame() {
  down.clear();
  up.clear();
  mouseDown = mouseUp = false;
  framePointer.clear();
  frameText = std::move(queuedText);
  queuedText.clear();
  for (auto& [k, isDown] : queuedKeys) {
    // Offered before any state changes, so a captured key leaves held, down and up untouched.
    if (captureKey && captureKey(k, isDown)) continue;
    if (isDown) {
      // A repeated press of a held key is not a new press. A press and release within one frame
      // set both down and up and leave the key not held.
      if (!held.count(k)) down.insert(k);
      held.insert(k);
    } else {
      if (held.count(k)) up.insert(k);
      held.erase(k);
    }
  }
  queuedKeys.clear();
  for (auto& e : queuedPointer) {
    if (capturePointer && capturePointer(e)) continue;
    // The mouse has id -1 and the first finger 0, so both continue below; other fingers are only
    // recorded.
    if (e.pointerId > 0) {  // further fingers take no part in the mouse state
      framePointer.push_back(e);
      continue;
    }
    mouse = e.position;
    if (e.type == PointerEventRecord::Type::Down) {
      // Counts only a change from released to pressed, but keeps a press already seen this frame.
      // Down, Up, Down therefore ends with mouseDown, mouseUp and mouseHeld all true.
      mouseDown = !mouseHeld || mouseDown;
      mouseHeld = true;
    } else if (e.type == PointerEventRecord::Type::Up) {
      mouseUp = mouseHeld || mouseUp;
      mouseHeld = false;
    }
    framePointer.push_back(e);
  }
  queuedPointer.clear();
}

static InputState& I() {
  return Engine::Current().input();
}

bool Input::GetKeyDown(KeyCode k) {
  return I().down.count(k) > 0;
}
bool Input::GetKeyUp(KeyCode k) {
  return I().up.count(k) > 0;
}
bool Input::GetKey(KeyCode k) {
  return I().held.count(k) > 0;
}
bool Input::GetMouseButtonDown(int button) {
  return button == 0 && I().mouseDown;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && I().mouseUp;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && I().mouseHeld;
}
Vec2 Input::mousePosition() {
  return I().mouse;
}

void Input::QueueKey(KeyCode k, bool down) {
  I().queuedKeys.push_back({k, down});
}
void Input::QueuePointer(Vec2 pos, int button, bool down) {
  I().queuedPointer.push_back(
      {down ? PointerEventRecord::Type::Down : PointerEventRecord::Type::Up, pos, button});
}
void Input::QueuePointerMove(Vec2 pos) {
  I().queuedPointer.push_back({PointerEventRecord::Type::Move, pos, 0});
}
void Input::QueueTouch(int finger, PointerEventRecord::Type type, Vec2 pos) {
  I().queuedPointer.push_back({type, pos, 0, finger});
}

void Input::QueueText(const std::string& utf8) {
  I().queuedText += utf8;
}

const std::string& Input::inputString() {
  return I().frameText;
}

}  // namespace engine
