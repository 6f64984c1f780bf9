#pragma once
// Records the run trace of a test into a file of its own and reads it back by event kind.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "tests/support/TempPath.h"

namespace test_support {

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
  std::vector<nlohmann::json> Events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("ev", "") == ev) out.push_back(std::move(j));
    }
    return out;
  }
  // The "clip" of every sound played so far.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& e : Events("sound")) out.push_back(e.value("clip", ""));
    return out;
  }

 private:
  std::filesystem::path file_;
};

}  // namespace test_support
