#pragma once
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/InputScript.h"

namespace engine {

// Writes the pointer and back-key events of a run as an input script. Events are noted as
// they are queued and written once the frame they take effect in has run, stamped with its
// number and game time.
class InputRecorder {
 public:
  bool Open(const std::string& file);
  bool isOpen() const { return out_.is_open(); }
  void Note(InputScript::Event e) { pending_.push_back(e); }
  // After a frame: writes what was noted before it.
  void FrameDone(uint64_t frame, double time);
  void Close();

 private:
  std::ofstream out_;
  std::vector<InputScript::Event> pending_;
};

}  // namespace engine
