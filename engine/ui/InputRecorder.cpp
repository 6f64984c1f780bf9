/*
 * Holds noted events until their frame has run, then stamps and writes them as script lines.
 */
#include "engine/ui/InputRecorder.h"

#include "engine/Log.h"

namespace engine {

bool InputRecorder::Open(const std::string& file) {
  out_.open(file, std::ios::trunc);
  if (!out_) {
    Log::Error("[Error] Cannot write input recording " + file);
    return false;
  }
  return true;
}

void InputRecorder::FrameDone(uint64_t frame, double time) {
  if (!out_.is_open() || pending_.empty()) return;
  for (auto& e : pending_) {
    e.frame = static_cast<int64_t>(frame);
    e.t = time;
    out_ << InputScript::FormatLine(e) << '\n';
  }
  // Flushed after each written frame, so the recording up to here is not lost if the run ends
  // abruptly.
  out_.flush();
  pending_.clear();
}

void InputRecorder::Close() {
  if (out_.is_open()) out_.close();
}

}  // namespace engine
