#pragma once
// Reading run traces back in tests.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "tests/support/TempPath.h"

namespace test_support {

// Every line of one kind ("ev") in a trace file, oldest first.
inline std::vector<nlohmann::json> Traced(const std::string& traceFile, const std::string& ev) {
  std::vector<nlohmann::json> out;
  std::ifstream in(traceFile);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("ev", "") == ev) out.push_back(std::move(j));
  }
  return out;
}

// Records the trace of a test's own run into a file of its own and reads it back.
class TraceCapture {
 public:
  TraceCapture() : file_(UniqueTempPath("pd-trace-", ".jsonl")) {
    engine::Trace::Open(file_.string());
  }
  ~TraceCapture() {
    engine::Trace::Close();
    std::error_code ec;
    std::filesystem::remove(file_, ec);
  }
  TraceCapture(const TraceCapture&) = delete;

  // Every event of kind `ev` written so far, in order.
  std::vector<nlohmann::json> Events(const std::string& ev) const { return Traced(file_, ev); }
  // The "clip" of every sound played so far.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& e : Events("sound")) out.push_back(e.value("clip", ""));
    return out;
  }
  // How many times a clip (by its file name, "found") was played.
  int Sounds(const std::string& clip) const {
    auto all = Sounds();
    return static_cast<int>(std::count(all.begin(), all.end(), clip));
  }
  // How many times a scene was loaded.
  int Loads(const std::string& scene) const {
    int n = 0;
    for (const auto& e : Events("scene"))
      if (e.value("name", "") == scene) ++n;
    return n;
  }

 private:
  std::filesystem::path file_;
};

}  // namespace test_support
