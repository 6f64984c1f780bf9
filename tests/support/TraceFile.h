#pragma once
// A trace of the test's own run, read back: what was played, loaded and logged, in order.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "tests/support/TempPath.h"

namespace test_support {

class TraceFile {
 public:
  TraceFile() : path_(UniqueTempPath("pd-trace-", ".jsonl")) {
    engine::Trace::Open(path_.string());
  }
  ~TraceFile() {
    engine::Trace::Close();
    std::filesystem::remove(path_);
  }
  TraceFile(const TraceFile&) = delete;

  std::vector<nlohmann::json> Events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) {
      if (line.empty()) continue;
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("ev", "") == ev) out.push_back(std::move(j));
    }
    return out;
  }
  // How many times a clip (by its file name, "found") was played.
  int Sounds(const std::string& clip) const {
    int n = 0;
    for (const auto& e : Events("sound"))
      if (e.value("clip", "") == clip) ++n;
    return n;
  }
  int Loads(const std::string& scene) const {
    int n = 0;
    for (const auto& e : Events("scene"))
      if (e.value("name", "") == scene) ++n;
    return n;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
