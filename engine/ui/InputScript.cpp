/*
 * Turns JSON lines into input events and back, and replays them. Load puts each line of a file
 * through ParseLine and gives up at the first bad one, so a replay never starts on half a script.
 * QueueDue then moves a cursor through the events, feeding the engine's input frame by frame.
 * FormatLine writes the form ParseLine reads.
 */
#include "engine/ui/InputScript.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Input.h"

namespace engine {

bool InputScript::ParseLine(const std::string& line, Event& out, std::string& error) {
  // With exceptions off, malformed text comes back as a discarded value instead of throwing.
  auto j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0) {
    error = "\"t\" must be a number of seconds, 0 or more";
    return false;
  }
  // Resets a reused event, so frame and pointer are -1 unless this line gives them.
  out = Event{};
  out.t = j["t"].get<double>();
  const std::string type = j.value("type", std::string());
  if (!EnumFromName(type, out.type)) {
    error =
        "\"type\" must be \"down\", \"move\", \"up\", \"back\" or \"text\", not \"" + type + "\"";
    return false;
  }
  if (out.type == Event::Type::Text) {
    if (!j.contains("text") || !j["text"].is_string()) {
      error = "a text event needs a string \"text\"";
      return false;
    }
    out.text = j["text"].get<std::string>();
  } else if (out.type != Event::Type::Back) {
    if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number()) {
      error = "a pointer event needs numbers \"x\" and \"y\"";
      return false;
    }
    out.position = {j["x"].get<float>(), j["y"].get<float>()};
  }
  if (j.contains("frame") && j["frame"].is_number_integer()) out.frame = j["frame"].get<int64_t>();
  if (j.contains("pointer") && j["pointer"].is_number_integer())
    out.pointer = j["pointer"].get<int>();
  return true;
}

std::string InputScript::FormatLine(const Event& e) {
  nlohmann::ordered_json j;
  j["t"] = e.t;
  j["type"] = std::string(EnumName(e.type));
  if (e.type == Event::Type::Text) {
    j["text"] = e.text;
  } else if (e.type != Event::Type::Back) {
    j["x"] = e.position.x;
    j["y"] = e.position.y;
  }
  // A negative frame or pointer means "not set" and is left out; ParseLine then restores the -1.
  if (e.frame >= 0) j["frame"] = e.frame;
  if (e.pointer >= 0) j["pointer"] = e.pointer;
  return j.dump();
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read input script " + file;
    return std::nullopt;
  }
  InputScript script;
  std::string line;
  int number = 0;
  double last = 0;
  int64_t lastFrame = -1;
  while (std::getline(in, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    Event e;
    std::string why;
    if (!ParseLine(line, e, why)) {
      error = file + ":" + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    // QueueDue stops at the first event that is not due, so one out of order would hold back those
    // after it. Equal times pass. Frames are checked against the highest so far: after frame 5 and
    // a line without a frame, frame 4 is still refused.
    if (e.t < last || (e.frame >= 0 && e.frame < lastFrame)) {
      error = file + ":" + std::to_string(number) + ": events must come in time order";
      return std::nullopt;
    }
    last = e.t;
    lastFrame = std::max(lastFrame, e.frame);
    script.Add(e);
  }
  return script;
}

int InputScript::QueueDue(uint64_t frame, double time) {
  int n = 0;
  while (next_ < events_.size()) {
    const Event& e = events_[next_];
    // A frame number takes precedence over the time. The tolerance absorbs rounding in summed
    // frame times: eight steps of 0.1 add up to just under 0.8, yet an event at 0.8 must fire
    // then.
    const bool due = e.frame >= 0 ? static_cast<uint64_t>(e.frame) <= frame : e.t <= time + 1e-9;
    if (!due) break;
    switch (e.type) {
      case Event::Type::Text:
        Input::QueueText(e.text);
        break;
      case Event::Type::Back:
        // Down and up at once: the back key acts on its press, and a replay stays one event.
        Input::QueueKey(KeyCode::Escape, true);
        Input::QueueKey(KeyCode::Escape, false);
        break;
      case Event::Type::Down:
      case Event::Type::Up:
      case Event::Type::Move: {
        const auto type = e.type == Event::Type::Down ? PointerEventRecord::Type::Down
                          : e.type == Event::Type::Up ? PointerEventRecord::Type::Up
                                                      : PointerEventRecord::Type::Move;
        // An event with a pointer number replays as a touch; the others go through the pointer
        // calls, where a move has its own.
        if (e.pointer >= 0)
          Input::QueueTouch(e.pointer, type, e.position);
        else if (type == PointerEventRecord::Type::Move)
          Input::QueuePointerMove(e.position);
        else
          Input::QueuePointer(e.position, 0, type == PointerEventRecord::Type::Down);
        break;
      }
    }
    ++next_;
    ++n;
  }
  return n;
}

}  // namespace engine
