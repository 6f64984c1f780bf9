#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

// Pointer and back-key events to replay at game times, read from JSON lines:
//   {"t": 1.25, "type": "down", "x": 640, "y": 360}
// "type" is "down", "move", "up", "back" or "text" (typed text in "text", for scripted demos;
// a recording never holds any); x and y are window pixels from the top-left (none for "back"
// and "text"). A recorded script also carries "frame", the frame the event took effect in,
// which replays it exactly even while game time stands still, and "pointer" for a finger.
class InputScript {
 public:
  struct Event {
    enum class Type { Down, Move, Up, Back, Text };
    double t = 0;
    Type type = Type::Down;
    Vec2 position{};
    int64_t frame = -1;
    int pointer = -1;
    std::string text = {};
  };

  // Null with `error` naming the file and line when the script cannot be read.
  static std::optional<InputScript> Load(const std::string& file, std::string& error);
  static bool ParseLine(const std::string& line, Event& out, std::string& error);
  static std::string FormatLine(const Event& e);

  void Add(Event e) { events_.push_back(e); }
  // Queues into the engine's input the events due in the coming frame, given its number and
  // the game time it will have. Returns how many.
  int QueueDue(uint64_t frame, double time);
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
  size_t next_ = 0;
};

template <>
struct EnumMembers<InputScript::Event::Type> {
  using T = InputScript::Event::Type;
  static constexpr std::array<std::pair<T, std::string_view>, 5> members{{
      {T::Down, "down"},
      {T::Move, "move"},
      {T::Up, "up"},
      {T::Back, "back"},
      {T::Text, "text"},
  }};
};

}  // namespace engine
